/*
 * Resolves a face name through a fixed table to a font file on disk and keeps the loaded faces in
 * one map for the whole process. Get searches and loads on the first request for a face and
 * remembers failure as well as success, so later requests cost only lookups. Both prewarm passes
 * walk the same table through Get, so either one may be what loads a face.
 */
#include "platform/ui/Fonts.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/ui/Font.h"

namespace ts {

namespace {

struct Face {
  const char* name;
  const char* file;
  const char* package;
  const char* fallback;  // face used when this one's file is missing
};
constexpr Face kFaces[] = {
    {"body", "DejaVuSans.ttf", "fonts-dejavu-core", nullptr},
    {"bold", "DejaVuSans-Bold.ttf", "fonts-dejavu-core", nullptr},
    {"display", "BebasNeue-Regular.otf", "fonts-bebas-neue", "bold"},
};

struct Loaded {
  std::unique_ptr<Font> font;
  // Tells a face not yet looked for from one that failed to load; font is null in both cases.
  bool tried = false;
};
std::map<std::string, Loaded, std::less<>>& Cache() {
  static std::map<std::string, Loaded, std::less<>> cache;
  return cache;
}

const Face& FaceNamed(std::string_view name) {
  for (const Face& f : kFaces)
    if (name == f.name) return f;
  // Unknown names take the first row, so "body" must stay first in the table.
  return kFaces[0];
}

}  // namespace

std::string Fonts::Locate(std::string_view fileName) {
  std::vector<std::filesystem::path> roots;
  if (const char* dir = std::getenv("TS_FONT_DIR")) roots.emplace_back(dir);
  // The Debian packages' own folders first, then everything fontconfig would search.
  roots.emplace_back("/usr/share/fonts/truetype/dejavu");
  roots.emplace_back("/usr/share/fonts/opentype/bebas-neue");
  roots.emplace_back("/usr/share/fonts");
  roots.emplace_back("/usr/local/share/fonts");
  std::error_code ec;
  for (const auto& root : roots) {
    auto direct = root / std::string(fileName);
    if (std::filesystem::is_regular_file(direct, ec)) return direct.string();
  }
  // The trees are walked only after the direct lookups fail in all roots. An error ends the walk
  // of that root and the search goes on with the next.
  for (const auto& root : roots) {
    if (!std::filesystem::is_directory(root, ec)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(
             root, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path().string();
    }
  }
  return {};
}

Font* Fonts::Get(std::string_view name) {
  const Face& face = FaceNamed(name);
  // Keyed by the table's name, not the requested one, so unknown names share the slot of "body".
  Loaded& slot = Cache()[face.name];
  if (!slot.tried) {
    // Set before the attempt, so a failed face is neither searched for nor logged again.
    slot.tried = true;
    std::string path = Locate(face.file);
    std::string error;
    if (!path.empty()) slot.font = Font::Load(path, error);
    if (!slot.font) {
      std::string why =
          path.empty() ? "the font file " + std::string(face.file) + " was not found" : error;
      Log::Error(std::string("UI: ") + why + " (install the Debian package " + face.package +
                 (face.fallback ? std::string("; using the \"") + face.fallback + "\" face instead)"
                                : std::string("; its labels draw nothing)")));
    }
  }
  // Without its own file "display" returns the face of "bold", whose null fallback ends the
  // recursion; a cycle in the table would never return.
  if (!slot.font && face.fallback) return Get(face.fallback);
  return slot.font.get();
}

void Fonts::StartPrewarmAll() {
  for (const Face& f : kFaces)
    if (Font* font = Get(f.name)) font->StartPrewarm();
}

void Fonts::PrewarmAll() {
  for (const Face& f : kFaces)
    if (Font* font = Get(f.name)) font->Prewarm();
}

}  // namespace ts
