/*
 * Translates key names to KeyCode values and back. Letters, digits and F1 to F12 are computed as
 * offsets from the first key of their run, so each run must stay contiguous and in order in the
 * enum. The remaining names come from kNamed, which both directions share.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace ts {

namespace {
// Names must be lower case, because KeyCodeFromName lowers its input before comparing.
struct NamedKey {
  std::string_view name;
  KeyCode key;
};
// Where a key has several names, the first one listed is the one KeyCodeName returns: "escape"
// rather than "esc", "lshift" rather than "shift".
constexpr std::array<NamedKey, 19> kNamed{{{"space", KeyCode::Space},
                                            {"escape", KeyCode::Escape},
                                            {"esc", KeyCode::Escape},
                                            {"return", KeyCode::Return},
                                            {"enter", KeyCode::Return},
                                            {"backspace", KeyCode::Backspace},
                                            {"tab", KeyCode::Tab},
                                            {"back", KeyCode::Back},
                                            {"left", KeyCode::LeftArrow},
                                            {"right", KeyCode::RightArrow},
                                            {"up", KeyCode::UpArrow},
                                            {"down", KeyCode::DownArrow},
                                            {"lshift", KeyCode::LeftShift},
                                            {"rshift", KeyCode::RightShift},
                                            {"lctrl", KeyCode::LeftControl},
                                            {"rctrl", KeyCode::RightControl},
                                            {"shift", KeyCode::LeftShift},
                                            {"ctrl", KeyCode::LeftControl},
                                            {"none", KeyCode::None}}};
}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  std::string n;
  // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
  // A lone "f" was already taken as the letter. This branch returns without searching kNamed, so a
  // two- or three-character name starting with "f" added there would not be found. "f5" and "f05"
  // both give F5; "f0" and "f13" give nullopt.
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
    int v = 0;
    for (size_t i = 1; i < n.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(n[i]))) return std::nullopt;
      v = v * 10 + (n[i] - '0');
    }
    if (v >= 1 && v <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + v - 1);
    return std::nullopt;
  }
  for (auto& k : kNamed)
    if (k.name == n) return k.key;
  return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
  // Built once, on the first call, and kept until exit, so the returned views stay valid.
  static const std::array<std::string, static_cast<size_t>(KeyCode::Count)> names = [] {
    std::array<std::string, static_cast<size_t>(KeyCode::Count)> a;
    for (int i = 0; i < 26; ++i) a[static_cast<size_t>(KeyCode::A) + i] = std::string(1, static_cast<char>('a' + i));
    for (int i = 0; i < 10; ++i) a[static_cast<size_t>(KeyCode::Alpha0) + i] = std::string(1, static_cast<char>('0' + i));
    for (int i = 0; i < 12; ++i) a[static_cast<size_t>(KeyCode::F1) + i] = "f" + std::to_string(i + 1);
    // The empty test lets the first alias win and keeps later ones from replacing it.
    for (auto& k : kNamed)
      if (a[static_cast<size_t>(k.key)].empty()) a[static_cast<size_t>(k.key)] = std::string(k.name);
    return a;
  }();
  // Count and values outside the enum, negative ones included since they wrap to large indices,
  // give an empty view.
  size_t i = static_cast<size_t>(key);
  return i < names.size() ? std::string_view(names[i]) : std::string_view();
}

}  // namespace ts
