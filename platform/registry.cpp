/*
 * Converts JSON setting values to C++ types, with one Read overload per type. A value of the wrong
 * kind gives false and a message saying what is needed. Plain values are converted here; names of
 * pictures, sounds and objects are handed to the SettingContext, which looks them up and is given
 * the error text to fill.
 */
#include "platform/registry.h"

namespace platform::setting {

namespace {
// Always returns false, so that a caller can set the message and fail in one statement.
bool Needs(const char* what, const json::Value& v, std::string& error) {
  error = std::string("needs ") + what + ", not " + json::TypeName(v.type());
  return false;
}
// out needs room for count floats and may be partly filled on failure; callers therefore pass a
// local array and assign their result only after success.
bool Numbers(const json::Value& v, size_t count, float* out, std::string& error) {
  if (!v.IsArray() || v.Items().size() != count) {
    error = "needs a list of " + std::to_string(count) + " numbers";
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    if (!v.Items()[i].IsNumber()) {
      error = "needs a list of " + std::to_string(count) + " numbers";
      return false;
    }
    out[i] = static_cast<float>(v.Items()[i].AsNumber());
  }
  return true;
}
}  // namespace

bool Read(const json::Value& v, bool& out, SettingContext&, std::string& error) {
  if (!v.IsBool()) return Needs("true or false", v, error);
  out = v.AsBool();
  return true;
}

bool Read(const json::Value& v, int& out, SettingContext&, std::string& error) {
  if (!v.IsInt()) {
    // A number that is not an int, such as 2.5, gets its own message, as naming its type would not
    // tell what is wrong.
    if (v.IsNumber()) {
      error = "needs a whole number (32-bit)";
      return false;
    }
    return Needs("a whole number", v, error);
  }
  out = static_cast<int>(v.AsNumber());
  return true;
}

bool Read(const json::Value& v, float& out, SettingContext&, std::string& error) {
  if (!v.IsNumber()) return Needs("a number", v, error);
  out = static_cast<float>(v.AsNumber());
  return true;
}

bool Read(const json::Value& v, double& out, SettingContext&, std::string& error) {
  if (!v.IsNumber()) return Needs("a number", v, error);
  out = v.AsNumber();
  return true;
}

bool Read(const json::Value& v, std::string& out, SettingContext&, std::string& error) {
  if (!v.IsString()) return Needs("a text", v, error);
  out = v.AsString();
  return true;
}

bool Read(const json::Value& v, Color& out, SettingContext&, std::string& error) {
  float c[4];
  if (v.IsArray() && v.Items().size() == 3) {
    if (!Numbers(v, 3, c, error)) return false;
    // [1, 0, 0] reads as [1, 0, 0, 1]; the part must be set because the range check below looks at
    // all four.
    c[3] = 1;
  } else if (!Numbers(v, 4, c, error)) {
    // Replaces the message from Numbers, which would name only the form with four parts.
    error = "needs a colour [r, g, b] or [r, g, b, a] of numbers 0 to 1";
    return false;
  }
  for (float x : c)
    if (x < 0 || x > 1) {
      error = "colour parts run from 0 to 1";
      return false;
    }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

bool Read(const json::Value& v, Vec2& out, SettingContext&, std::string& error) {
  float c[2];
  if (!Numbers(v, 2, c, error)) return false;
  out = {c[0], c[1]};
  return true;
}

bool Read(const json::Value& v, Picture& out, SettingContext& ctx, std::string& error) {
  if (v.IsNull()) {
    out = {};
    return true;
  }
  if (!v.IsString()) return Needs("a picture name", v, error);
  return ctx.FindPicture(v.AsString(), out, error);
}

bool Read(const json::Value& v, AudioSource& out, SettingContext& ctx, std::string& error) {
  if (v.IsString()) return ctx.FindSound(v.AsString(), false, out, error);
  const json::Value* name = v.Find("sound");
  const json::Value* loop = v.Find("loop");
  // The member count refuses unknown names: {"sound": "a", "lop": true} has two members but no
  // loop, so one is expected.
  if (!v.IsObject() || !name || !name->IsString() || (loop && !loop->IsBool()) ||
      v.Members().size() != 1u + (loop ? 1u : 0u)) {
    error = "needs a sound name or {\"sound\": NAME, \"loop\": true|false}";
    return false;
  }
  return ctx.FindSound(name->AsString(), loop && loop->AsBool(), out, error);
}

bool ReadObject(const json::Value& v, ScreenObject*& out, SettingContext& ctx, std::string& error) {
  if (v.IsNull()) {
    out = nullptr;
    return true;
  }
  if (!v.IsString()) return Needs("an object reference", v, error);
  out = ctx.Object(v.AsString(), error);
  // Here null means not found; a JSON null was already accepted above.
  return out != nullptr;
}

bool Read(const json::Value& v, ScreenObject*& out, SettingContext& ctx, std::string& error) {
  return ReadObject(v, out, ctx, error);
}

}  // namespace platform::setting
