#pragma once
// A small JSON reader and writer for the screen descriptions and the dump
// files. Every value remembers the line and column where it began, so that
// a loader can name the place of a faulty entry.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::json {

enum class Type { Null, Bool, Number, String, Array, Object };

class Value {
 public:
  using Member = std::pair<std::string, Value>;

  Value() = default;

  Type type() const { return type_; }
  bool IsNull() const { return type_ == Type::Null; }
  bool IsBool() const { return type_ == Type::Bool; }
  bool IsNumber() const { return type_ == Type::Number; }
  bool IsString() const { return type_ == Type::String; }
  bool IsArray() const { return type_ == Type::Array; }
  bool IsObject() const { return type_ == Type::Object; }
  // A number without a fractional part that fits a 32-bit int.
  bool IsInt() const;

  bool AsBool() const { return bool_; }
  double AsNumber() const { return number_; }
  const std::string& AsString() const { return string_; }
  const std::vector<Value>& Items() const { return items_; }
  // Members in file order; duplicates are rejected by the parser.
  const std::vector<Member>& Members() const { return members_; }
  // The member named `key`, or nullptr (also when this is not an object).
  const Value* Find(std::string_view key) const;

  int line() const { return line_; }
  int column() const { return column_; }

  static Value MakeNull() { return Value(Type::Null); }
  static Value MakeBool(bool b);
  static Value MakeNumber(double n);
  static Value MakeString(std::string s);
  static Value MakeArray(std::vector<Value> items = {});
  static Value MakeObject(std::vector<Member> members = {});
  void Append(Value v) { items_.push_back(std::move(v)); }
  void Set(std::string key, Value v) { members_.emplace_back(std::move(key), std::move(v)); }

 private:
  friend class Parser;
  explicit Value(Type t) : type_(t) {}

  Type type_ = Type::Null;
  bool bool_ = false;
  double number_ = 0;
  std::string string_;
  std::vector<Value> items_;
  std::vector<Member> members_;
  int line_ = 0, column_ = 0;
};

// Parses a whole document. On failure returns false and sets `error` to
// "LINE:COLUMN: what was wrong".
bool Parse(std::string_view text, Value& out, std::string& error);

// Writes `v` as indented JSON text (two spaces per level).
std::string Write(const Value& v);
// The same on a single line (ending in one newline), for a stream of values.
std::string WriteLine(const Value& v);

// A human-readable name of a type, for messages ("a number", "a text", ...).
const char* TypeName(Type t);

}  // namespace platform::json
