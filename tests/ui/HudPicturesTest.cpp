// The overlay's painted pictures: every one is there at its size, drawn pictures are shapes on a
// clear ground (not boxes), and the six weapon icons are six different pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "content/ui/HudPictures.h"

namespace ts::test {
namespace {

float Alpha(const Image& img, int x, int y) {
  return img.GetPixel(x, y).a;
}

TEST(HudPictures, EachIconIsAnOutlinedShapeOnAClearGround) {
  const auto& all = HudPictures::All();
  for (const char* name :
       {HudPictures::HEART, HudPictures::GRENADE, HudPictures::DRUGS, HudPictures::MEDKIT,
        HudPictures::DAMAGE_SPLASH, HudPictures::PANEL, HudPictures::BUTTON,
        HudPictures::ROUND_BUTTON, HudPictures::WAIT_DISC, HudPictures::GAUGE_TRACK,
        HudPictures::GAUGE_FILL, HudPictures::COIN, HudPictures::CLOCK, HudPictures::SKULL,
        HudPictures::TOMB, HudPictures::AMMO, HudPictures::PAUSE})
    EXPECT_NE(HudPictures::Find(name), nullptr) << name;
  for (const HudPictures::Picture& p : all) {
    SCOPED_TRACE(p.name);
    const Image& img = p.image;
    ASSERT_FALSE(img.Empty());
    int opaque = 0;
    for (int y = 0; y < img.Height(); ++y)
      for (int x = 0; x < img.Width(); ++x) opaque += Alpha(img, x, y) > 0.9f ? 1 : 0;
    const float covered = static_cast<float>(opaque) / static_cast<float>(img.Width() * img.Height());
    if (p.name == HudPictures::DAMAGE_SPLASH) {
      // Clear in the middle, red towards the rim.
      EXPECT_LT(Alpha(img, img.Width() / 2, img.Height() / 2), 0.05f);
      EXPECT_GT(Alpha(img, 2, 2), 0.5f);
      EXPECT_GT(img.GetPixel(2, 2).r, 3 * img.GetPixel(2, 2).g);
      continue;
    }
    if (p.name == HudPictures::WAIT_DISC) continue;  // a translucent disc by design
    // Corners clear, something solid inside.
    for (auto [x, y] : {std::pair{0, 0}, {img.Width() - 1, 0}, {0, img.Height() - 1},
                        {img.Width() - 1, img.Height() - 1}})
      EXPECT_LT(Alpha(img, x, y), 0.05f) << x << "," << y;
    EXPECT_GT(covered, 0.05f);
    EXPECT_LT(covered, 0.95f);
  }
  EXPECT_EQ(HudPictures::Find("NoSuchPicture"), nullptr);
}

// A fingerprint of a picture's pixels.
uint64_t Print(const Image& img) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : img.Pixels()) h = (h ^ b) * 1099511628211ull;
  return h;
}

TEST(HudPictures, TheSixWeaponIconsDifferAndAnUnknownIdPaintsThePistol) {
  std::set<uint64_t> seen;
  for (int id = 1; id <= HudPictures::WEAPON_ICONS; ++id) {
    const HudPictures::Picture* p = HudPictures::Find(HudPictures::WeaponIconName(id));
    ASSERT_NE(p, nullptr) << id;
    EXPECT_TRUE(seen.insert(Print(p->image)).second) << "weapon " << id << " repeats another";
  }
  EXPECT_EQ(Print(HudPictures::WeaponIcon(0)), Print(HudPictures::WeaponIcon(1)));
  EXPECT_EQ(Print(HudPictures::WeaponIcon(7)), Print(HudPictures::WeaponIcon(1)));
}

}  // namespace
}  // namespace ts::test
