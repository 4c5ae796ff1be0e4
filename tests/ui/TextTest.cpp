/*
 * Checks how a text widget turns its string into glyph quads: when they are rebuilt, where they
 * land, how bytes decode, and what outlines and wrapping do to them. The fixture loads a scene
 * with one label; a test changes the fields of `text`, calls Mesh to build the quads and measures
 * their corners. The last test needs no scene and covers font files that are missing or broken.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "platform/core/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/UiOutline.h"
#include "tests/ui/UiFixture.h"

namespace ts {
namespace {

using test::UiFixture;

class TextTest : public UiFixture {
 protected:
  UiText* text = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test reaches `text` while
    // it is still null.
    ASSERT_NE(Fonts::Get("body"), nullptr) << "fonts-dejavu-core must be installed";
    LoadUi([&](Scene& s, GameObject* c) {
      text = Widget(s, c, "Label", {0.5f, 0.5f}, {0, 0}, {400, 60})->AddComponent<UiText>();
    });
  }
  std::vector<UiQuad> Mesh(Vec2 size = {400, 60}) {
    std::vector<UiQuad> out;
    // The rectangle starts at the origin, so quad positions compare directly with the size: x from
    // 0 to 400 and y up to 60.
    text->Build(out, {0, 0}, size);
    return out;
  }
  static float MinX(const std::vector<UiQuad>& m) {
    float v = 1e9f;
    // Corners 0 and 3 are the left side of a quad, 1 and 2 the right side.
    for (auto& q : m) v = std::min({v, q.p[0].x, q.p[3].x});
    return v;
  }
  static float MaxX(const std::vector<UiQuad>& m) {
    float v = -1e9f;
    for (auto& q : m) v = std::max({v, q.p[1].x, q.p[2].x});
    return v;
  }
};

TEST_F(TextTest, GeometryIsRebuiltOnlyWhenSomethingShownChanges) {
  text->SetText("Gold 120");
  Mesh();
  Mesh();
  EXPECT_EQ(text->MeshBuilds(), 1);
  text->SetText("Gold 120");
  Mesh();
  EXPECT_EQ(text->MeshBuilds(), 1) << "setting the same text is free";
  text->SetText("Gold 130");
  Mesh();
  EXPECT_EQ(text->MeshBuilds(), 2);
  text->color = {1, 0, 0, 1};
  Mesh();
  EXPECT_EQ(text->MeshBuilds(), 3);
  Mesh({500, 60});
  EXPECT_EQ(text->MeshBuilds(), 4);
  // "Gold 130" has eight characters, but the space yields no quad.
  EXPECT_EQ(Mesh({500, 60}).size(), 7u) << "one quad per visible glyph";
}

TEST_F(TextTest, AlignmentPlacesTheLineInsideTheRectangle) {
  text->SetText("00:59");
  float width = text->PreferredSize().x;
  ASSERT_GT(width, 40);
  struct Case {
    TextAnchor anchor;
    float left;  // where the line starts
  };
  for (Case c : {Case{TextAnchor::MiddleLeft, 0}, Case{TextAnchor::MiddleCenter, (400 - width) / 2},
                 Case{TextAnchor::UpperRight, 400 - width}}) {
    text->alignment = c.anchor;
    auto m = Mesh();
    // Glyph boxes carry the field's padding beyond the ink, a few units at this size.
    EXPECT_NEAR(MinX(m), c.left, 8) << static_cast<int>(c.anchor);
    EXPECT_NEAR(MaxX(m), c.left + width, 8) << static_cast<int>(c.anchor);
  }
  text->alignment = TextAnchor::UpperCenter;
  float top = -1e9f;
  for (auto& q : Mesh()) top = std::max(top, q.p[2].y);
  EXPECT_NEAR(top, 60, 8);
}

TEST_F(TextTest, Utf8IsDecodedAndBrokenBytesShowAReplacementMark) {
  struct Case {
    const char* text;
    size_t glyphs;
  };
  // In the first case two letters take two bytes and the euro sign three, yet each is one glyph,
  // and the space is none. The second literal is split because A is a hex digit and would
  // otherwise join the escape before it. The third is a three-byte sequence cut short: two letters
  // and two marks.
  for (Case c : {Case{"Größe €5", 7},
                 Case{"\xff\xfe"
                      "A",
                      3},
                 Case{"ab\xe2\x82", 4} /* each stray byte is one mark */,
                 Case{"\xc0\xaf", 2} /* an overlong '/' */, Case{"", 0}}) {
    text->SetText(c.text);
    EXPECT_EQ(Mesh().size(), c.glyphs) << c.text;
  }
}

TEST_F(TextTest, OutlineAddsAnUnderlayThatSwitchesOff) {
  text->SetText("HUD");
  size_t plain = Mesh().size();
  auto* outline = text->gameObject()->AddComponent<UiOutline>();
  outline->distance = {3, -3};
  auto m = Mesh();
  ASSERT_EQ(m.size(), plain * 2);
  // The first half of the mesh is the underlay and the second the glyphs, so glyph i pairs with
  // quad plain + i.
  for (size_t i = 0; i < plain; ++i) {
    EXPECT_LT(m[i].sdfEdge, 0.5f) << "outlines first, drawn wider";
    EXPECT_FLOAT_EQ(m[plain + i].sdfEdge, 0.5f);
  }
  outline->SetEnabled(false);
  EXPECT_EQ(Mesh().size(), plain);
  outline->SetEnabled(true);
  outline->mode = UiOutline::Mode::Shadow;
  m = Mesh();
  EXPECT_FLOAT_EQ(m[0].p[0].x, m[plain].p[0].x + 3)
      << "a shadow is the glyph moved by the distance";
}

TEST_F(TextTest, WrapBreaksBetweenWordsToFitTheWidth) {
  text->wrap = true;
  text->fontSize = 24;
  text->alignment = TextAnchor::UpperLeft;
  text->SetText("Level complete, the tombs are dust");
  auto m = Mesh({200, 200});
  std::set<int> rows;
  for (auto& q : m) rows.insert(static_cast<int>(q.p[0].y / 10));
  EXPECT_GE(rows.size(), 2u);
  EXPECT_LE(MaxX(m), 200 + 6);
  text->wrap = false;
  // The same text unwrapped runs past 300, so it was the wrapping that kept it near 200.
  EXPECT_GT(MaxX(Mesh({200, 200})), 300);
}

TEST(FontTest, MissingAndBrokenFontFilesAreReportedNotFatal) {
  EXPECT_EQ(Fonts::Locate("NoSuchFace-Regular.ttf"), "");
  std::string path = std::string(TS_BINARY_DIR) + "/not_a_font.ttf";
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // Load reads it.
  std::ofstream(path) << "this is not a font";
  std::string error;
  EXPECT_EQ(Font::Load(path, error), nullptr);
  EXPECT_NE(error.find("not a font"), std::string::npos);
  EXPECT_EQ(Font::Load("/nonexistent/x.ttf", error), nullptr);
  EXPECT_NE(error.find("cannot read"), std::string::npos);
  // The display face exists (or falls back to bold); digits have metrics.
  Font* display = Fonts::Get("display");
  ASSERT_NE(display, nullptr);
  EXPECT_GT(display->GetGlyph('7').advance, 0);
}

}  // namespace
}  // namespace ts
