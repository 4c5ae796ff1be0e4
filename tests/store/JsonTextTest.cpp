/*
 * Checks JSON quoting against a table of raw strings and their exact quoted output, covering
 * escapes, valid UTF-8 and malformed bytes.
 */
#include <gtest/gtest.h>

#include "platform/store/JsonText.h"

namespace ts {
namespace {

TEST(JsonText, QuoteEscapesAndAlwaysGivesValidUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {"0,1,4", R"("0,1,4")"},
      {"say \"hi\"\\", R"("say \"hi\"\\")"},
      {"a\nb\tc\r\b\f", R"("a\nb\tc\r\b\f")"},
      {std::string("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
      {"caf\xc3\xa9 \xf0\x9f\xa7\x9f", "\"caf\xc3\xa9 \xf0\x9f\xa7\x9f\""},
      {"x\xffy", R"("x\ufffdy")"},                            // stray byte
      {"\xc3", R"("\ufffd")"},                                // cut-off sequence
      {"\xc0\xaf", R"("\ufffd\ufffd")"},                      // overlong form
      {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},            // surrogate
      {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // above U+10FFFF
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(JsonText::Quote(in), out) << in;
}

}  // namespace
}  // namespace ts
