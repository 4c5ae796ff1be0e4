/*
 * Runs the prefs command in process and compares its exit code, its two output streams and the
 * store it leaves behind. Command and tests meet in the static Prefs store: the fixture closes it,
 * seeds three keys, and a test then reads or changes them through the command or directly. No data
 * directory is opened here, so the values live in memory. The expected codes are 0 for success, 1
 * for a get of an absent key and 2 for bad usage.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/PrefsCommand.h"
#include "platform/store/Prefs.h"

namespace ts {
namespace {

struct Result {
  int code;
  std::string out, err;
};

// The arguments start at the subcommand, with no program name before it. Fresh streams for each
// call keep one command's output out of the next result.
Result RunCommand(std::vector<std::string> args) {
  std::ostringstream out, err;
  int code = RunPrefsCommand(args, out, err);
  return {code, out.str(), err.str()};
}

class PrefsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Closing first drops keys left by an earlier test in the same process, so the exact listings
    // below hold.
    Prefs::Close();
    Prefs::SetInt("Level", 3);
    Prefs::SetString("AvailableWeapons", "0,1,4");
    Prefs::SetInt("Monis", -20);
  }
  void TearDown() override { Prefs::Close(); }
};

TEST_F(PrefsCommandTest, ListPrintsSortedKeysPlainOrAsJson) {
  // The value carries quotes and a newline: the plain form leaves the quotes alone and escapes the
  // newline, while JSON escapes both.
  Prefs::SetString("Note", "say \"hi\"\n");
  Result plain = RunCommand({"list"});
  EXPECT_EQ(plain.code, 0);
  EXPECT_EQ(plain.out, "AvailableWeapons=0,1,4\nLevel=3\nMonis=-20\nNote=say \"hi\"\\n\n");
  Result json = RunCommand({"list", "--json"});
  EXPECT_EQ(json.code, 0);
  EXPECT_EQ(json.out, R"({"AvailableWeapons":"0,1,4","Level":3,"Monis":-20,"Note":"say \"hi\"\n"})"
                      "\n");
  Prefs::DeleteAll();
  // An empty store still gives a JSON reader a valid object, whereas the plain form prints nothing
  // at all.
  EXPECT_EQ(RunCommand({"list", "--json"}).out, "{}\n");
  EXPECT_EQ(RunCommand({"list"}).out, "");
}

TEST_F(PrefsCommandTest, PlainListEscapesWhatWouldActOnTheTerminal) {
  Prefs::DeleteAll();
  // A key holding a newline would fake a second entry; escape codes would clear the screen.
  Prefs::SetInt("A\nLevel=50", 1);
  // The split literal before "31m" stops the hex escape from swallowing the digits 3 and 1. The
  // bytes c2 9b are the UTF-8 form of control character U+009B and get escaped, as does the lone
  // 9b, while the accented letter and the euro sign pass through unchanged.
  Prefs::SetString("B\x1b[2J\x9b", "tab\there \xc2\x9b" "31m \\ caf\xc3\xa9 \xe2\x82\xac \x7f");
  Result plain = RunCommand({"list"});
  EXPECT_EQ(plain.code, 0);
  EXPECT_EQ(plain.out,
            "A\\nLevel=50=1\n"
            "B\\x1b[2J\\x9b=tab\\there \\xc2\\x9b31m \\\\ caf\xc3\xa9 \xe2\x82\xac \\x7f\n");
  // The JSON form already escapes and stays exact.
  EXPECT_NE(RunCommand({"list", "--json"}).out.find(R"("A\nLevel=50":1)"), std::string::npos);
}

TEST_F(PrefsCommandTest, GetPrintsTheBareValue) {
  EXPECT_EQ(RunCommand({"get", "Level"}).out, "3\n");
  EXPECT_EQ(RunCommand({"get", "AvailableWeapons"}).out, "0,1,4\n");
  // An absent key is told apart from bad usage by code 1, and standard output stays empty so a
  // caller capturing it gets no false value.
  Result missing = RunCommand({"get", "Tutorialized"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("Tutorialized"), std::string::npos);
}

// Without a flag, a value becomes an int only if its whole text is a plain decimal that fits 32
// bits: 2147483647 is an int, 2147483648 stays text. A leading space or plus sign also keeps it
// text, and "--" ends the flags so that "--odd" can be a value.
TEST_F(PrefsCommandTest, SetChoosesTheTypeFromTheValueOrTheFlag) {
  struct Case {
    std::vector<std::string> args;
    PrefType type;
    int intValue;
    std::string text;
  };
  const Case cases[] = {
      {{"set", "K", "12"}, PrefType::Int, 12, ""},
      {{"set", "K", "-5"}, PrefType::Int, -5, ""},
      {{"set", "K", "2147483647"}, PrefType::Int, 2147483647, ""},
      {{"set", "K", "-2147483648"}, PrefType::Int, -2147483647 - 1, ""},
      {{"set", "K", "2147483648"}, PrefType::String, 0, "2147483648"},
      {{"set", "K", "1.5"}, PrefType::String, 0, "1.5"},
      {{"set", "K", " 7"}, PrefType::String, 0, " 7"},
      {{"set", "K", "+7"}, PrefType::String, 0, "+7"},
      {{"set", "K", ""}, PrefType::String, 0, ""},
      {{"set", "K", "0,2"}, PrefType::String, 0, "0,2"},
      {{"set", "K", "12", "--string"}, PrefType::String, 0, "12"},
      {{"set", "--int", "K", "40"}, PrefType::Int, 40, ""},
      {{"set", "K", "--", "--odd"}, PrefType::String, 0, "--odd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // Starting from a string makes the int cases change the stored type, and a set that did
    // nothing would leave "old" and fail.
    Prefs::SetString("K", "old");
    Result r = RunCommand(c.args);
    EXPECT_EQ(r.code, 0) << r.err;
    auto e = Prefs::Find("K");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, c.type);
    if (c.type == PrefType::Int)
      EXPECT_EQ(e->intValue, c.intValue);
    else
      EXPECT_EQ(e->stringValue, c.text);
  }
}

TEST_F(PrefsCommandTest, UnsetAndResetRemoveKeys) {
  EXPECT_EQ(RunCommand({"unset", "Level"}).code, 0);
  EXPECT_FALSE(Prefs::HasKey("Level"));
  // Unlike get, unset treats an absent key as success, so it can be repeated.
  EXPECT_EQ(RunCommand({"unset", "Level"}).code, 0);  // already gone
  EXPECT_TRUE(Prefs::HasKey("Monis"));
  EXPECT_EQ(RunCommand({"reset"}).code, 0);
  EXPECT_TRUE(Prefs::Entries().empty());
}

TEST_F(PrefsCommandTest, BadUsageExitsWithTwoAndWritesNothing) {
  // Besides wrong counts and empty keys, these cover flags that belong to another command, two
  // contradictory type flags, and values that --int must refuse rather than store as text.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frob"},
      {"--json"},
      {"list", "extra"},
      {"list", "--yaml"},
      {"get"},
      {"get", "Level", "Monis"},
      {"get", ""},
      {"set", "Level"},
      {"set", "Level", "4", "5"},
      {"set", "", "4"},
      {"set", "Level", "four", "--int"},
      {"set", "Level", "99999999999", "--int"},
      {"set", "Level", "4", "--int", "--string"},
      {"set", "Level", "4", "--json"},
      {"unset"},
      {"unset", "Level", "--all"},
      {"reset", "now"},
  };
  // One snapshot serves all the cases, so a stray write shows in the comparison after the loop,
  // not under the case that made it.
  const auto before = Prefs::Entries();
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    Result r = RunCommand(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    // One message line, naming the command.
    EXPECT_TRUE(r.err.starts_with("prefs: ")) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  const auto after = Prefs::Entries();
  // Stops here on a size mismatch, since the loop indexes both lists by the same position.
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].key, before[i].key);
    EXPECT_EQ(after[i].intValue, before[i].intValue);
    EXPECT_EQ(after[i].stringValue, before[i].stringValue);
  }
}

}  // namespace
}  // namespace ts
