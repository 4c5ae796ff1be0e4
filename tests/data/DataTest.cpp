/*
 * Checks JSON parsing and dumping, then the reading of a table whose entries hold range-checked
 * fields. Bad inputs sit in tables that pair a text with the error it must give, and each error is
 * matched as a substring, so a case may leave out the position or the entry name. Every case
 * starts from a fresh value or reader, so no error carries over to the next.
 */
#include <gtest/gtest.h>

#include "platform/data/JsonValue.h"
#include "platform/data/TableReader.h"

namespace ts {
namespace {

TEST(JsonValueTest, ParsesAndDumpsRoundTrip) {
  JsonValue v;
  std::string err;
  ASSERT_TRUE(JsonValue::Parse(R"({"a": [1, 2.5, -3e2], "b": "x\"\u00e9\n", "c": true, "d": null})", v, err)) << err;
  EXPECT_EQ(v.Find("a")->Size(), 3u);
  EXPECT_TRUE((*v.Find("a"))[0].IsInt());
  EXPECT_FALSE((*v.Find("a"))[1].IsInt());
  EXPECT_EQ(v.Find("b")->AsString(), "x\"\xc3\xa9\n");
  JsonValue back;
  ASSERT_TRUE(JsonValue::Parse(v.Dump(2), back, err)) << err;
  // Compares values rather than texts, because the dumped layout need not match the input.
  EXPECT_EQ(back, v);
  EXPECT_EQ(JsonValue::ArrayOf(std::vector<int>{0, 2}).Dump(), "[0,2]");
}

TEST(JsonValueTest, ErrorsNameLineAndColumn) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Columns count from 1: in the first text the stray brace is the ninth character. In the second,
  // the end of input is reported one past the 2, at column 3.
  for (const Case& c : {Case{"{\"a\": 1,}", "line 1, column 9: expected a member name"},
                        Case{"[1,\n 2", "line 2, column 3: expected ',' or ']'"},
                        Case{"{\"a\":1,\"a\":2}", "duplicate member name"},
                        Case{"\"abc", "unterminated string"}, Case{"1 2", "unexpected text"},
                        Case{"", "unexpected end"}}) {
    JsonValue v;
    std::string err;
    EXPECT_FALSE(JsonValue::Parse(c.text, v, err)) << c.text;
    EXPECT_NE(err.find(c.error), std::string::npos) << c.text << " → " << err;
  }
}

TEST(TableReaderTest, NamesFileEntryAndField) {
  struct Case {
    const char* text;
    const char* error;  // empty: valid
  };
  for (const Case& c : {
           Case{R"({"kinds": [{"name": "walker", "speed": 2.5, "hp": 3}]})", ""},
           Case{R"({"kinds": [{"name": "walker", "speed": 2.5}]})",
                "t.json: entry kinds[0] (\"walker\"): field \"hp\": missing"},
           Case{R"({"kinds": [{"speed": 2.5, "hp": 0}]})", "t.json: entry kinds[0]: field \"hp\": 0 is out of range 1..100"},
           Case{R"({"kinds": [{"speed": "fast", "hp": 3}]})", "field \"speed\": must be a number"},
           Case{R"({"kinds": [{"speed": 1, "hp": 3, "colour": 1}]})", "unknown field \"colour\""},
           Case{R"({"kinds": 3})", "\"kinds\" must be an array"},
           Case{R"([1])", "the top level must be an object"},
       }) {
    TableReader t("t.json");
    if (t.LoadText(c.text)) {
      const auto& entries = t.Entries("kinds");
      for (size_t i = 0; i < entries.size(); ++i) {
        // The "name" field is never read here, yet the first case is valid, so a name does not
        // count as unknown. When present it is quoted after the index, as in kinds[0] ("walker").
        auto e = t.Entry("kinds", i);
        e.Float("speed", 0, 10);
        e.Int("hp", 1, 100);
        e.Finish();
      }
    }
    if (*c.error == 0)
      EXPECT_TRUE(t.Ok()) << t.Error();
    else
      EXPECT_NE(t.Error().find(c.error), std::string::npos) << c.text << " → " << t.Error();
  }
}

}  // namespace
}  // namespace ts
