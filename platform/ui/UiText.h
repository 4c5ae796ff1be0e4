#pragma once
// A text label: UTF-8 text in a named face ("body", "bold", "display", see Fonts), a size in
// canvas units, a colour and an alignment inside its layout rectangle. '\n' breaks lines;
// `wrap` also breaks at spaces to fit the width. An enabled UiOutline on the same object gives
// the text an outline or a drop shadow. The glyph geometry is rebuilt only when the text, face,
// size, alignment, rectangle or outline changes.
//
// Cost: a rebuild lays out every glyph (kerning, wrapping) and may make glyph fields the face
// has not drawn before (see Font); a label whose text changes every frame (a timer) pays that
// each frame, one that does not pays nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/UiGraphic.h"

namespace ts {

class Font;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class UiText : public UiGraphic {
  TS_COMPONENT(UiText)
 public:
  UiText() { raycastTarget = false; }

  std::string font = "body";
  float fontSize = 32;  ///< em height, canvas units, > 0
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = false;
  float lineSpacing = 1;  ///< multiple of the face's line height

  const std::string& Text() const { return text_; }
  void SetText(std::string text);

  // Width and height the text takes unwrapped, in canvas units.
  Vec2 PreferredSize();
  // How many times the glyph geometry has been built (it is cached between frames).
  int MeshBuilds() const { return meshBuilds_; }

  void Build(std::vector<UiQuad>& out, Vec2 min, Vec2 size) override;
  void Reflect(Fields& f) override;

 private:
  struct Line {
    std::vector<uint32_t> codepoints;
    float width = 0;
  };
  std::vector<Line> BreakLines(Font* face, float maxWidth) const;
  std::string text_;
  // Cache key and geometry relative to the rectangle's bottom-left corner.
  struct Key {
    std::string text, font;
    float fontSize = 0, lineSpacing = 0, width = 0, height = 0;
    TextAnchor alignment{};
    bool wrap = false;
    int outlineMode = -1;
    Vec2 outlineDistance;
    Color outlineColor, color;
    bool operator==(const Key&) const = default;
  };
  Key key_;
  bool built_ = false;
  std::vector<UiQuad> mesh_;
  int meshBuilds_ = 0;
};

}  // namespace ts
