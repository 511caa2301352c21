/*
 * Checks the JSON reader and writer from outside, through Parse, Write and the Value accessors.
 * Valid texts are parsed and inspected, malformed ones must fail with a message that holds the
 * place and the reason, and a tree built in code is written and parsed again.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

namespace platform::json {
namespace {

TEST(JsonTest, ReadsValuesWithTheirPlaces) {
  Value v;
  std::string error;
  ASSERT_TRUE(Parse("{\n  \"a\": [1, -2.5e1, 0.5, true, null],\n  \"s\": \"x\\u00e9\\ud83d\\ude00\\n\"\n}", v, error)) << error;
  const Value* a = v.Find("a");
  ASSERT_TRUE(a && a->IsArray());
  EXPECT_EQ(a->line(), 2);
  EXPECT_EQ(a->column(), 8);
  EXPECT_TRUE(a->Items()[0].IsInt());
  EXPECT_EQ(a->Items()[1].AsNumber(), -25);
  EXPECT_TRUE(a->Items()[1].IsInt());
  EXPECT_FALSE(a->Items()[2].IsInt());
  EXPECT_TRUE(a->Items()[3].AsBool());
  EXPECT_TRUE(a->Items()[4].IsNull());
  EXPECT_EQ(v.Find("s")->AsString(), "x\xc3\xa9\xf0\x9f\x98\x80\n");
}

TEST(JsonTest, AByteOrderMarkIsSkipped) {
  Value v;
  std::string error;
  ASSERT_TRUE(Parse("\xEF\xBB\xBF{\"a\": 1}", v, error)) << error;
  EXPECT_EQ(v.Find("a")->AsNumber(), 1);
}

TEST(JsonTest, RejectsMalformedDocumentsWithAPlace) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "1:1: unexpected end"},
      {"{\"a\": 1,}", "1:9: expected a member name"},
      {"{\"a\": 1, \"a\": 2}", "1:10: member \"a\" appears twice"},
      {"[1 2]", "1:4: expected ']'"},
      {"{\"a\": tru}", "1:7: unknown word"},
      {"\"open", "1:6: text not closed"},
      {"\"line\nbreak\"", "1:6: line break"},
      {"01", "1:2: unexpected text after"},
      {"1e999", "number out of range"},
      {"\"\\ud800\"", "lone surrogate"},
      {"[1] [2]", "unexpected text after"},
      {"{'a': 1}", "1:2: expected a member name"},
  };
  for (const Case& c : cases) {
    Value v;
    std::string error;
    EXPECT_FALSE(Parse(c.text, v, error)) << c.text;
    // A substring is compared, so a case may leave out the place or the rest of the message.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave " << error;
  }
  // A hundred thousand open brackets must end in an ordinary error, so the parser needs a depth
  // limit.
  std::string deep(100000, '[');
  Value v;
  std::string error;
  EXPECT_FALSE(Parse(deep, v, error));
  EXPECT_NE(error.find("nested too deeply"), std::string::npos);
}

TEST(JsonTest, WrittenTextReadsBack) {
  Value v = Value::MakeObject();
  v.Set("name", Value::MakeString("a \"b\"\t\x01"));
  Value list = Value::MakeArray();
  list.Append(Value::MakeNumber(0.1));
  list.Append(Value::MakeNumber(-3));
  list.Append(Value::MakeBool(false));
  list.Append(Value::MakeNull());
  v.Set("list", std::move(list));
  v.Set("empty", Value::MakeObject());
  Value back;
  std::string error;
  ASSERT_TRUE(Parse(Write(v), back, error)) << error;
  EXPECT_EQ(back.Find("name")->AsString(), "a \"b\"\t\x01");
  // Exact equality on purpose: the writer must give 0.1 enough digits to read back as the same
  // double.
  EXPECT_EQ(back.Find("list")->Items()[0].AsNumber(), 0.1);
  EXPECT_EQ(back.Find("list")->Items()[1].AsNumber(), -3);
  EXPECT_TRUE(back.Find("empty")->IsObject());
}

}  // namespace
}  // namespace platform::json
