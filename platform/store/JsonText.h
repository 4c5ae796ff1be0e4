#pragma once
// Small helpers for writing JSON text by hand (the store's listings, the reports). Cost: linear
// in the text.
#include <string>
#include <string_view>

namespace ts {

class JsonText {
 public:
  // `text` as a JSON string literal, quotes included. Quotes, backslashes and control characters
  // are escaped; bytes that are not valid UTF-8 become U+FFFD, so the result is always valid JSON.
  static std::string Quote(std::string_view text);
};

}  // namespace ts
