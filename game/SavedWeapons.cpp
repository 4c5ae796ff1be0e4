/*
 * Turns the stored weapon text into a list of indexes and back. Parse cuts the text at commas and
 * keeps an entry only after it passes ParseIndex, the range check and the duplicate check, in that
 * order.
 */
#include "game/SavedWeapons.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"

namespace ts {

namespace {

std::string_view Trim(std::string_view s) {
  auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

bool SavedWeapons::ParseIndex(std::string_view entry, int& value) {
  std::string_view t = Trim(entry);
  if (t.empty()) return false;
  int v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole entry must be used up, so "3x" fails, as does a number too big for an int. "-1" is a
  // valid integer here and is left to Parse's range check. The output is written only on success.
  if (ec != std::errc() || end != t.data() + t.size()) return false;
  value = v;
  return true;
}

std::vector<int> SavedWeapons::Parse(std::string_view text, int weaponCount) {
  std::vector<int> out;
  if (!text.empty()) {
    size_t start = 0;
    while (true) {
      // With six weapons, "4,,0,9,4" gives [0, 4]: the empty entry is skipped silently, 9 is
      // outside the table and the second 4 is a repeat.
      size_t comma = text.find(',', start);
      std::string_view entry = text.substr(
          start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      if (!Trim(entry).empty()) {
        int index = 0;
        if (!ParseIndex(entry, index)) {
          Log::Warning("saved weapon entry \"" + PrintableText::Escape(entry) +
                       "\" is not a number; ignored");
        } else if (index < 0 || index >= weaponCount) {
          Log::Warning("saved weapon index " + std::to_string(index) +
                       " is not in the weapon table; ignored");
        } else if (std::find(out.begin(), out.end(), index) != out.end()) {
          Log::Warning("saved weapon index " + std::to_string(index) + " repeated; ignored");
        } else {
          out.push_back(index);
        }
      }
      if (comma == std::string_view::npos) break;
      // After a trailing comma this equals the text's length, which substr accepts and answers
      // with an empty entry, so the loop still ends cleanly.
      start = comma + 1;
    }
  }
  if (out.empty()) out.push_back(0);
  std::sort(out.begin(), out.end());
  return out;
}

std::string SavedWeapons::Format(const std::vector<int>& indexes) {
  std::string text;
  for (size_t i = 0; i < indexes.size(); ++i) {
    // The comma goes before each entry but the first, so an empty list gives an empty text.
    if (i) text += ',';
    text += std::to_string(indexes[i]);
  }
  return text;
}

}  // namespace ts
