/*
 * Turns JSON text into a tree of Values and writes such a tree back as text. Parse runs a Parser
 * once over the text: Document calls ParseValue, which picks the kind from the first character and
 * recurses through ParseObject and ParseArray, all sharing one cursor with its line and column. A
 * step that returns false ends the parse, and the first error recorded is the one reported. Write
 * and WriteLine walk the tree through WriteValue and differ only in the starting indent.
 */
#include "platform/json.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/number_text.h"

namespace platform::json {

// NaN fails the floor comparison and infinity fails the range test. So 3.0 passes, while 2.5 and
// 2147483648 do not.
bool Value::IsInt() const {
  return type_ == Type::Number && std::floor(number_) == number_ && number_ >= -2147483648.0 &&
         number_ <= 2147483647.0;
}

// Searches in member order, so the first one wins if Set has added the same key twice. The pointer
// leads into members_, and a later Set may invalidate it.
const Value* Value::Find(std::string_view key) const {
  for (const Member& m : members_)
    if (m.first == key) return &m.second;
  return nullptr;
}

// Values built by these functions keep line and column 0, while parsed ones count from 1.
Value Value::MakeBool(bool b) {
  Value v(Type::Bool);
  v.bool_ = b;
  return v;
}
Value Value::MakeNumber(double n) {
  Value v(Type::Number);
  v.number_ = n;
  return v;
}
Value Value::MakeString(std::string s) {
  Value v(Type::String);
  v.string_ = std::move(s);
  return v;
}
Value Value::MakeArray(std::vector<Value> items) {
  Value v(Type::Array);
  v.items_ = std::move(items);
  return v;
}
Value Value::MakeObject(std::vector<Member> members) {
  Value v(Type::Object);
  v.members_ = std::move(members);
  return v;
}

const char* TypeName(Type t) {
  switch (t) {
    case Type::Null: return "null";
    case Type::Bool: return "true or false";
    case Type::Number: return "a number";
    case Type::String: return "a text";
    case Type::Array: return "a list";
    case Type::Object: return "an object";
  }
  return "?";
}

// Recursive descent; nesting is bounded so a hostile file cannot exhaust the stack.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  bool Document(Value& out, std::string& error) {
    // The mark's three bytes are skipped by moving pos_ alone, so the first visible character
    // still counts as column 1.
    if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;  // a byte-order mark some editors write
    SkipSpace();
    if (!ParseValue(out, 0)) {
      error = error_;
      return false;
    }
    SkipSpace();
    if (pos_ != text_.size()) {
      Fail("unexpected text after the end of the document");
      error = error_;
      return false;
    }
    return true;
  }

 private:
  static constexpr int kMaxDepth = 128;

  // Returns false so that callers can fail in one statement. The first message is kept, with the
  // cursor's position at that moment.
  bool Fail(const std::string& what) {
    if (error_.empty()) error_ = std::to_string(line_) + ":" + std::to_string(column_) + ": " + what;
    return false;
  }
  bool AtEnd() const { return pos_ >= text_.size(); }
  // The end reads as a NUL, so callers can compare without a bounds test; where a real NUL byte
  // matters, they ask AtEnd as well.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  // Needs a character under the cursor, as text_ is indexed unchecked. Columns count bytes, so a
  // two-byte UTF-8 letter moves the column by 2.
  void Advance() {
    if (text_[pos_] == '\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
    ++pos_;
  }
  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) Advance();
  }
  bool Expect(char c) {
    if (Peek() != c) return Fail(std::string("expected '") + c + "'");
    Advance();
    return true;
  }
  bool Literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return Fail("unknown word (a text needs double quotes)");
    for (size_t i = 0; i < word.size(); ++i) Advance();
    return true;
  }

  // The document's own value has depth 0, and each enclosing list or object adds one: a value at
  // depth 128 is still read, one at 129 is refused.
  bool ParseValue(Value& out, int depth) {
    if (depth > kMaxDepth) return Fail("nested too deeply");
    // Drops whatever out held, then takes the position before a character is consumed, so that it
    // names the value's first character.
    out = Value(Type::Null);
    out.line_ = line_;
    out.column_ = column_;
    switch (Peek()) {
      case '{': return ParseObject(out, depth);
      case '[': return ParseArray(out, depth);
      case '"': out.type_ = Type::String; return ParseString(out.string_);
      case 't': out.type_ = Type::Bool; out.bool_ = true; return Literal("true");
      case 'f': out.type_ = Type::Bool; out.bool_ = false; return Literal("false");
      case 'n': return Literal("null");
      case '\0':
        if (AtEnd()) return Fail("unexpected end of the document");
        [[fallthrough]];
      default:
        if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) {
          out.type_ = Type::Number;
          return ParseNumber(out.number_);
        }
        return Fail("unexpected character");
    }
  }

  bool ParseObject(Value& out, int depth) {
    out.type_ = Type::Object;
    Advance();
    SkipSpace();
    if (Peek() == '}') {
      Advance();
      return true;
    }
    // Each pass reads one member. After a comma another name is required, so {"a": 1,} is refused.
    for (;;) {
      SkipSpace();
      if (Peek() != '"') return Fail("expected a member name in double quotes");
      int keyLine = line_, keyColumn = column_;
      std::string key;
      if (!ParseString(key)) return false;
      if (out.Find(key)) {
        // The cursor already stands past the name; line and column go back so that the message
        // points at the repeated name. pos_ can stay, as the parse ends here.
        line_ = keyLine;
        column_ = keyColumn;
        return Fail("member \"" + key + "\" appears twice");
      }
      SkipSpace();
      if (!Expect(':')) return false;
      SkipSpace();
      Value v;
      if (!ParseValue(v, depth + 1)) return false;
      out.members_.emplace_back(std::move(key), std::move(v));
      SkipSpace();
      if (Peek() == ',') {
        Advance();
        continue;
      }
      return Expect('}');
    }
  }

  bool ParseArray(Value& out, int depth) {
    out.type_ = Type::Array;
    Advance();
    SkipSpace();
    if (Peek() == ']') {
      Advance();
      return true;
    }
    for (;;) {
      SkipSpace();
      Value v;
      // After a comma this meets the bracket in [1,] and fails, so a trailing comma is refused
      // here too.
      if (!ParseValue(v, depth + 1)) return false;
      out.items_.push_back(std::move(v));
      SkipSpace();
      if (Peek() == ',') {
        Advance();
        continue;
      }
      return Expect(']');
    }
  }

  // The lead byte tells the length and each later byte carries six bits. For example, 0x20AC takes
  // the three-byte branch and gives E2 82 AC.
  static void AppendUtf8(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
      s += static_cast<char>(cp);
    } else if (cp < 0x800) {
      s += static_cast<char>(0xC0 | (cp >> 6));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (cp >> 18));
      s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool Hex4(uint32_t& cp) {
    cp = 0;
    for (int i = 0; i < 4; ++i) {
      char c = Peek();
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return Fail("bad \\u escape");
      cp = cp * 16 + static_cast<uint32_t>(d);
      Advance();
    }
    return true;
  }

  bool ParseString(std::string& out) {
    Advance();
    out.clear();
    for (;;) {
      if (AtEnd()) return Fail("text not closed by a double quote");
      char c = Peek();
      if (c == '"') {
        Advance();
        return true;
      }
      // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
      // refused here; with it they are copied unchanged.
      if (static_cast<unsigned char>(c) < 0x20) return Fail("line break or control character inside a text");
      if (c != '\\') {
        out += c;
        Advance();
        continue;
      }
      Advance();
      char e = Peek();
      if (AtEnd()) return Fail("text not closed by a double quote");
      Advance();
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t cp;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00) {
            uint32_t low;
            if (Peek() != '\\') return Fail("lone surrogate in \\u escape");
            Advance();
            if (!Expect('u') || !Hex4(low)) return false;
            if (low < 0xDC00 || low >= 0xE000) return Fail("lone surrogate in \\u escape");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp < 0xE000) {
            return Fail("lone surrogate in \\u escape");
          }
          AppendUtf8(out, cp);
          break;
        }
        default: return Fail("unknown escape in a text");
      }
    }
  }

  bool ParseNumber(double& out) {
    size_t start = pos_;
    if (Peek() == '-') Advance();
    // A leading zero stands alone: in "012" the number ends after the 0, and the caller then
    // refuses the 1.
    if (Peek() == '0') {
      Advance();
    } else if (Peek() >= '1' && Peek() <= '9') {
      while (Peek() >= '0' && Peek() <= '9') Advance();
    } else {
      return Fail("bad number");
    }
    if (Peek() == '.') {
      Advance();
      if (!(Peek() >= '0' && Peek() <= '9')) return Fail("bad number");
      while (Peek() >= '0' && Peek() <= '9') Advance();
    }
    if (Peek() == 'e' || Peek() == 'E') {
      Advance();
      if (Peek() == '+' || Peek() == '-') Advance();
      if (!(Peek() >= '0' && Peek() <= '9')) return Fail("bad number");
      while (Peek() >= '0' && Peek() <= '9') Advance();
    }
    std::string_view digits = text_.substr(start, pos_ - start);
    // The scan above has settled the JSON form, so the conversion gets exactly those characters.
    // The name must be qualified, because this member function hides the platform one.
    if (!platform::ParseNumber(digits, out) || !std::isfinite(out)) return Fail("number out of range");
    return true;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1, column_ = 1;
  std::string error_;
};

bool Parse(std::string_view text, Value& out, std::string& error) {
  return Parser(text).Document(out, error);
}

namespace {

void WriteString(std::string& out, const std::string& s) {
  out += '"';
  // Unsigned, so that bytes of multi-byte characters do not count as below 0x20 and are written as
  // they are.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void WriteNumber(std::string& out, double n) { out += FormatNumber(n); }

// A negative indent writes everything on one line.
void WriteValue(std::string& out, const Value& v, int indent) {
  // Here indent is the level of v itself: its entries go one level deeper and its closing bracket
  // returns to its own. An entry of the outermost list is indented by 2 spaces, an entry of a list
  // inside that by 4. A negative indent is passed down unchanged, so the whole subtree stays on
  // one line.
  auto newline = [&](int level) {
    if (indent < 0) return;
    out += '\n';
    out.append(static_cast<size_t>(level) * 2, ' ');
  };
  switch (v.type()) {
    case Type::Null: out += "null"; break;
    case Type::Bool: out += v.AsBool() ? "true" : "false"; break;
    case Type::Number: WriteNumber(out, v.AsNumber()); break;
    case Type::String: WriteString(out, v.AsString()); break;
    case Type::Array:
      if (v.Items().empty()) {
        out += "[]";
        break;
      }
      out += '[';
      for (size_t i = 0; i < v.Items().size(); ++i) {
        if (i) out += indent < 0 ? ", " : ",";
        newline(indent + 1);
        WriteValue(out, v.Items()[i], indent < 0 ? indent : indent + 1);
      }
      newline(indent);
      out += ']';
      break;
    case Type::Object:
      if (v.Members().empty()) {
        out += "{}";
        break;
      }
      out += '{';
      for (size_t i = 0; i < v.Members().size(); ++i) {
        if (i) out += indent < 0 ? ", " : ",";
        newline(indent + 1);
        WriteString(out, v.Members()[i].first);
        out += ": ";
        WriteValue(out, v.Members()[i].second, indent < 0 ? indent : indent + 1);
      }
      newline(indent);
      out += '}';
      break;
  }
}

}  // namespace

std::string Write(const Value& v) {
  std::string out;
  WriteValue(out, v, 0);
  out += '\n';
  return out;
}

std::string WriteLine(const Value& v) {
  std::string out;
  // Line breaks inside texts are written as \n escapes, so the newline added below is the only one
  // and a reader can split a stream at newlines.
  WriteValue(out, v, -1);
  out += '\n';
  return out;
}

}  // namespace platform::json
