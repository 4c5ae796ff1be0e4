#pragma once
// The faces labels choose by name, found in the system's font folders:
//   "body"    DejaVu Sans (fonts-dejavu-core)
//   "bold"    DejaVu Sans Bold (fonts-dejavu-core)
//   "display" Bebas Neue (fonts-bebas-neue), a tall bold face for numbers and captions; falls
//             back to "bold" when it is not installed
// A face that cannot be found logs one error naming the package; its labels keep their layout
// from estimated metrics and draw nothing. Cost: a face is loaded once, on first use.
#include <string>
#include <string_view>

namespace ts {

class Font;

class Fonts {
 public:
  // The face of that name (unknown names: "body"); nullptr when no file could be loaded.
  static Font* Get(std::string_view name);
  // Looks a font file up in the usual folders (/usr/share/fonts, /usr/local/share/fonts, and
  // TS_FONT_DIR when set); empty when not found.
  static std::string Locate(std::string_view fileName);
  // Makes the glyph fields of every face now (a windowed start-up calls it before its first
  // frame), or places those StartPrewarmAll has made meanwhile.
  static void PrewarmAll();
  // Loads every face now and starts making their glyph fields on worker threads, so that
  // PrewarmAll later only writes them into the atlas. Main thread, like every font call.
  static void StartPrewarmAll();
};

}  // namespace ts
