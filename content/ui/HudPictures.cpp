/*
 * Paints the HUD's pictures from signed-distance shapes and keeps them in one list. The first call
 * to All, Find or ReleaseImages goes through Painted, which has PaintAll run one job per picture
 * in parallel; the painting functions build shapes, hand them to a PicturePainter and return its
 * image. Later calls reuse that list. After ReleaseImages the entries remain but their images are
 * empty, and the list is not painted again, so images must be taken before it.
 */
#include "content/ui/HudPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/ui/PicturePainter.h"
#include "platform/core/Parallel.h"

namespace ts {

namespace {

using P = PicturePainter;
using Shape = PicturePainter::Shape;

// The palette of the overlay: gunmetal, wood, brass, blood red, bone white, olive.
constexpr Color kMetalTop{0.84f, 0.86f, 0.9f};
constexpr Color kMetalBottom{0.42f, 0.45f, 0.52f};
constexpr Color kDarkMetalTop{0.5f, 0.52f, 0.58f};
constexpr Color kDarkMetalBottom{0.22f, 0.23f, 0.27f};
constexpr Color kWoodTop{0.78f, 0.5f, 0.26f};
constexpr Color kWoodBottom{0.46f, 0.25f, 0.1f};
constexpr Color kBrassTop{1.0f, 0.86f, 0.42f};
constexpr Color kBrassBottom{0.78f, 0.5f, 0.12f};
constexpr Color kRedTop{1.0f, 0.36f, 0.38f};
constexpr Color kRedBottom{0.66f, 0.04f, 0.1f};
constexpr Color kBoneTop{1.0f, 0.99f, 0.95f};
constexpr Color kBoneBottom{0.76f, 0.76f, 0.74f};
constexpr Color kOliveTop{0.6f, 0.68f, 0.34f};
constexpr Color kOliveBottom{0.26f, 0.32f, 0.14f};
constexpr Color kStoneTop{0.78f, 0.8f, 0.8f};
constexpr Color kStoneBottom{0.44f, 0.46f, 0.48f};
// Translucent, so grooves and slots darken the colour below instead of covering it.
constexpr Color kDetail{0.07f, 0.06f, 0.08f, 0.55f};
constexpr Color kShine{1, 1, 1, 0.45f};
constexpr Color kPanelTop{0.1f, 0.11f, 0.14f, 0.9f};
constexpr Color kPanelBottom{0.04f, 0.045f, 0.06f, 0.94f};

Shape Rect(float x0, float y0, float x1, float y1, float r = 1.5f, float deg = 0) {
  // Takes two corners and converts them to the centre and half size that Box expects: (48, 24) to
  // (156, 44) becomes centre (102, 34) and half size (54, 10).
  return P::Box({(x0 + x1) / 2, (y0 + y1) / 2}, {(x1 - x0) / 2, (y1 - y0) / 2}, r, deg);
}

// A white gloss across the upper part of a shape.
void Gloss(P& p, const Shape& s, float fromY, float toY) {
  // The shape is shrunk by 3 to keep the gloss off its edge. Opacity runs from 0.35 at fromY to 0
  // at toY: with 25 and 34, as for the pistol's slide, y = 29.5 gives 0.175. The max keeps a band
  // of no height from dividing by zero.
  p.Paint(P::Intersect(P::Grow(s, -3), Rect(-1000, fromY, 1000, toY, 0)), [&](Vec2 q) {
    const float t = std::clamp((q.y - fromY) / std::max(toY - fromY, 1.0f), 0.0f, 1.0f);
    return Color{1, 1, 1, 0.35f * (1 - t)};
  });
}

// ---- weapons (200 × 100, muzzle to the right) ----

void Pistol(P& p) {
  const Shape slide = Rect(48, 24, 156, 44, 3);
  const Shape frame = Rect(60, 42, 150, 54, 2);
  const Shape grip = P::Polygon({{112, 50}, {142, 50}, {152, 88}, {122, 90}});
  const Shape guard = P::Intersect(P::Ring(P::Circle({100, 56}, 11), 5), Rect(80, 52, 120, 80, 0));
  // The parts go in as one union, so Icon sees a single silhouette; the grip's coat that follows
  // is shrunk by Grow, which leaves a margin of this first coat around it.
  p.Icon(P::Union({slide, frame, grip, guard}), kMetalTop, kMetalBottom);
  p.Gradient(P::Grow(grip, -4), kDarkMetalTop, kDarkMetalBottom);
  for (int i = 0; i < 5; ++i) {
    const float x = 124 + static_cast<float>(i) * 6;
    p.Fill(Rect(x, 27, x + 2, 41, 1), kDetail);
  }
  p.Fill(Rect(52, 31, 100, 34, 1), kDetail);
  Gloss(p, slide, 25, 34);
}

void SubMachineGun(P& p) {
  const Shape body = Rect(58, 28, 150, 52, 4);
  const Shape barrel = Rect(148, 35, 190, 43, 2);
  const Shape mag = Rect(92, 48, 108, 94, 2, -6);
  const Shape grip = P::Polygon({{124, 50}, {146, 50}, {152, 84}, {130, 86}});
  const Shape stock = P::Union({P::Capsule({60, 34}, {18, 36}, 4), P::Capsule({18, 36}, {20, 60}, 4),
                                P::Capsule({20, 60}, {60, 48}, 4)});
  p.Icon(P::Union({body, barrel, mag, grip, stock}), kMetalTop, kMetalBottom);
  p.Gradient(P::Grow(mag, -3), kDarkMetalTop, kDarkMetalBottom);
  p.Gradient(P::Grow(grip, -3), kDarkMetalTop, kDarkMetalBottom);
  p.Fill(Rect(66, 36, 140, 39, 1), kDetail);
  Gloss(p, body, 29, 40);
}

void Shotgun(P& p) {
  const Shape barrel = Rect(70, 28, 194, 38, 2);
  const Shape tube = Rect(90, 38, 180, 46, 2);
  const Shape pump = Rect(120, 36, 168, 52, 4);
  const Shape receiver = Rect(52, 28, 96, 50, 3);
  const Shape stock = P::Polygon({{56, 30}, {56, 52}, {12, 72}, {6, 48}});
  const Shape grip = P::Polygon({{60, 46}, {80, 46}, {72, 70}, {54, 66}});
  p.Icon(P::Union({barrel, tube, pump, receiver, stock, grip}), kMetalTop, kMetalBottom);
  p.Gradient(P::Grow(P::Union(stock, grip), -3), kWoodTop, kWoodBottom);
  p.Gradient(P::Grow(pump, -3), kWoodTop, kWoodBottom);
  for (int i = 0; i < 4; ++i) {
    const float x = 128 + static_cast<float>(i) * 10;
    p.Fill(Rect(x, 40, x + 3, 50, 1), kDetail);
  }
  Gloss(p, barrel, 29, 34);
}

void SniperRifle(P& p) {
  const Shape barrel = Rect(100, 43, 196, 50, 2);
  const Shape receiver = Rect(54, 40, 112, 56, 3);
  const Shape scope = P::Union({Rect(66, 22, 126, 34, 6), Rect(60, 20, 72, 36, 4),
                                Rect(118, 20, 132, 36, 4), Rect(88, 32, 98, 42, 1)});
  const Shape stock = P::Polygon({{58, 42}, {58, 58}, {10, 70}, {8, 44}});
  const Shape grip = P::Polygon({{74, 52}, {92, 52}, {86, 76}, {70, 74}});
  const Shape bolt = P::Capsule({98, 52}, {104, 64}, 3.5f);
  p.Icon(P::Union({barrel, receiver, scope, stock, grip, bolt}), kMetalTop, kMetalBottom);
  p.Gradient(P::Grow(P::Union(stock, grip), -3), kWoodTop, kWoodBottom);
  p.Gradient(P::Grow(scope, -3), kDarkMetalTop, kDarkMetalBottom);
  p.Fill(Rect(126, 23, 130, 33, 1), Color{0.45f, 0.8f, 1.0f, 0.9f});  // the lens
  Gloss(p, barrel, 44, 47);
}

void AssaultRifle(P& p) {
  const Shape body = Rect(60, 32, 136, 54, 3);
  const Shape guard = Rect(132, 34, 170, 50, 4);
  const Shape barrel = Rect(166, 38, 196, 45, 2);
  const Shape sight = P::Union(Rect(80, 22, 124, 30, 2), Rect(84, 22, 90, 34, 1));
  const Shape mag = P::Polygon({{100, 52}, {118, 52}, {128, 88}, {110, 92}});
  const Shape grip = P::Polygon({{70, 52}, {88, 52}, {82, 80}, {66, 78}});
  const Shape stock = P::Polygon({{62, 34}, {62, 54}, {14, 64}, {12, 42}});
  p.Icon(P::Union({body, guard, barrel, sight, mag, grip, stock}), kMetalTop, kMetalBottom);
  p.Gradient(P::Grow(P::Union({mag, grip, stock}), -3), kDarkMetalTop, kDarkMetalBottom);
  for (int i = 0; i < 3; ++i) {
    const float x = 140 + static_cast<float>(i) * 9;
    p.Fill(Rect(x, 38, x + 4, 46, 1.5f), kDetail);
  }
  Gloss(p, body, 33, 42);
}

void Minigun(P& p) {
  std::vector<Shape> parts;
  for (float y : {30.0f, 40.0f, 50.0f}) parts.push_back(Rect(92, y - 3.5f, 194, y + 3.5f, 2));
  const Shape clamps = P::Union(Rect(118, 24, 128, 56, 2), Rect(176, 25, 184, 55, 2));
  const Shape motor = Rect(30, 20, 98, 62, 8);
  const Shape handle = P::Ring(P::Box({60, 18}, {20, 10}, 8), 6);
  const Shape belt = P::Capsule({44, 62}, {30, 90}, 7);
  // The ring reaches down to y = 28; cut at 22 it still overlaps the motor, which starts at 20, so
  // handle and motor join.
  parts.insert(parts.end(), {clamps, motor, P::Intersect(handle, Rect(0, 0, 200, 22, 0)), belt});
  p.Icon(P::Union(parts), kMetalTop, kMetalBottom);
  p.Gradient(P::Grow(motor, -3), kDarkMetalTop, kDarkMetalBottom);
  p.Gradient(P::Grow(belt, -2), kBrassTop, kBrassBottom);
  for (int i = 0; i < 3; ++i) {
    const float y = 70 + static_cast<float>(i) * 7;
    p.Fill(Rect(30, y, 46, y + 2, 1, 30), kDetail);
  }
  p.Fill(Rect(40, 34, 88, 37, 1), kDetail);
  p.Fill(Rect(40, 46, 88, 49, 1), kDetail);
}

// A deterministic hash in [0, 1) for splatter and wear.
float Hash(int i) {
  // Unsigned arithmetic wraps by definition, so the value is the same on each run. The low 24 bits
  // fit a float exactly and stay below 1 after the division; the largest result is 16777215 /
  // 16777216.
  uint32_t x = static_cast<uint32_t>(i) * 2654435761u + 0x9e3779b9u;
  x ^= x >> 15;
  x *= 0x85ebca6bu;
  x ^= x >> 13;
  return static_cast<float>(x & 0xffffff) / 16777216.0f;
}

// Every picture, each painted on its own thread: painting them one after another was the
// largest part of building a level's HUD.
std::vector<HudPictures::Picture> PaintAll() {
  struct Job {
    std::string name;
    std::function<Image()> paint;
    int border = 0;
  };
  std::vector<Job> jobs;
  jobs.push_back({HudPictures::HEART, HudPictures::Heart});
  // Ids start at 1. The lambda copies id because the job runs after the loop has ended.
  for (int id = 1; id <= HudPictures::WEAPON_ICONS; ++id)
    jobs.push_back({HudPictures::WeaponIconName(id), [id] { return HudPictures::WeaponIcon(id); }});
  jobs.push_back({HudPictures::GRENADE, HudPictures::GrenadeIcon});
  jobs.push_back({HudPictures::DRUGS, HudPictures::DrugsIcon});
  jobs.push_back({HudPictures::MEDKIT, HudPictures::MedkitIcon});
  jobs.push_back({HudPictures::DAMAGE_SPLASH, HudPictures::DamageSplash});
  // The panel's corners end 19 pixels in (inset 3 plus radius 16), within the border of 24.
  jobs.push_back({HudPictures::PANEL, HudPictures::Panel, 24});
  jobs.push_back({HudPictures::BUTTON, HudPictures::Button, 24});
  jobs.push_back({HudPictures::ROUND_BUTTON, HudPictures::RoundButton});
  jobs.push_back({HudPictures::WAIT_DISC, HudPictures::WaitDisc});
  jobs.push_back({HudPictures::GAUGE_TRACK, HudPictures::GaugeTrack, 11});
  jobs.push_back({HudPictures::GAUGE_FILL, HudPictures::GaugeFill, 9});
  jobs.push_back({HudPictures::COIN, HudPictures::CoinIcon});
  jobs.push_back({HudPictures::CLOCK, HudPictures::ClockIcon});
  jobs.push_back({HudPictures::SKULL, HudPictures::SkullIcon});
  jobs.push_back({HudPictures::TOMB, HudPictures::TombIcon});
  jobs.push_back({HudPictures::AMMO, HudPictures::AmmoIcon});
  jobs.push_back({HudPictures::PAUSE, HudPictures::PauseIcon});
  // Sized beforehand, so the jobs write to separate, fixed slots and need no lock, and the list
  // keeps the order of jobs whichever finishes first. For has to finish all jobs before it
  // returns, as they refer to locals of this function.
  std::vector<HudPictures::Picture> all(jobs.size());
  Parallel::For(jobs.size(), [&](size_t i) {
    all[i] = {jobs[i].name, jobs[i].paint(), jobs[i].border};
  });
  return all;
}

}  // namespace

std::string HudPictures::WeaponIconName(int weaponId) {
  return "Weapon" + std::to_string(weaponId);
}

namespace {

std::vector<HudPictures::Picture>& Painted() {
  // A static local is initialised once, with other threads waiting. A painting function must
  // therefore not call All or Find: it would wait for the very list it is helping to build.
  static std::vector<HudPictures::Picture> all = PaintAll();
  return all;
}

}  // namespace

const std::vector<HudPictures::Picture>& HudPictures::All() {
  return Painted();
}

void HudPictures::ReleaseImages() {
  // Only the images go; names, borders and addresses stay, so pointers from Find remain valid but
  // lead to an empty image. Called before anything was painted, this paints the whole list first.
  for (Picture& p : Painted()) p.image = Image();
}

const HudPictures::Picture* HudPictures::Find(const std::string& name) {
  // The result points into the static list, which is never resized, so it stays valid while the
  // program runs.
  for (const Picture& p : All())
    if (p.name == name) return &p;
  return nullptr;
}

Image HudPictures::Heart() {
  P p(96, 88);
  // The circles reach x = 50 and x = 46, so they overlap in the middle and the notch stays above y
  // of about 23. The polygon's upper corners lie just inside the circles, so no gap opens between
  // lobes and point.
  const Shape heart = P::Union({P::Circle({29, 32}, 21), P::Circle({67, 32}, 21),
                                P::Polygon({{10.5f, 40}, {85.5f, 40}, {48, 80}}),
                                Rect(30, 30, 66, 46, 0)});
  p.Icon(heart, kRedTop, kRedBottom);
  p.Fill(P::Ellipse({28, 26}, {9, 6}), kShine, 2);
  p.Fill(P::Circle({40, 20}, 3), kShine, 1.5f);
  return p.ToImage();
}

Image HudPictures::WeaponIcon(int weaponId) {
  P p(200, 100);
  switch (weaponId) {
    case 2: SubMachineGun(p); break;
    case 3: Shotgun(p); break;
    case 4: SniperRifle(p); break;
    case 5: AssaultRifle(p); break;
    case 6: Minigun(p); break;
    // Id 1 is drawn here, and so is an id outside 1 to 6.
    default: Pistol(p); break;
  }
  return p.ToImage();
}

Image HudPictures::GrenadeIcon() {
  P p(96, 96);
  const Shape body = P::Ellipse({46, 60}, {24, 28});
  const Shape top = Rect(36, 22, 56, 36, 3);
  const Shape lever = P::Polygon({{54, 24}, {62, 24}, {74, 58}, {68, 60}});
  const Shape pin = P::Ring(P::Circle({28, 22}, 9), 4);
  p.Icon(P::Union({body, top, lever, pin}), kOliveTop, kOliveBottom);
  p.Gradient(P::Grow(P::Union(top, lever), -2), kMetalTop, kMetalBottom);
  // Strips across the whole canvas are clipped to the body, so the grooves end at its curved
  // outline.
  p.Fill(P::Intersect(body, Rect(0, 57, 96, 61, 0)), kDetail);
  p.Fill(P::Intersect(body, Rect(44, 0, 48, 96, 0)), kDetail);
  p.Fill(P::Ellipse({36, 48}, {6, 9}), kShine, 2);
  return p.ToImage();
}

Image HudPictures::DrugsIcon() {
  P p(96, 96);
  const Vec2 a{24, 70}, b{66, 28};
  const Shape pill = P::Capsule(a, b, 15);
  const Shape tablet = P::Circle({72, 72}, 13);
  p.Icon(P::Union(pill, tablet), kBoneTop, kBoneBottom);
  // The capsule's far half is red.
  const Vec2 axis = (b - a) / (b - a).Length();
  // Negative means inside. The axis points from a to b, so the half beyond the middle (45, 49) is
  // kept: at b the dot product is 29.7 and the result -29.7, at a it is +29.7. Growing by -0.5
  // holds the red just within the pill's edge.
  const Shape redHalf = P::Intersect(P::Grow(pill, -0.5f), [=](Vec2 q) {
    const Vec2 d = q - (a + b) / 2;
    return -(d.x * axis.x + d.y * axis.y);
  });
  p.Gradient(redHalf, kRedTop, kRedBottom);
  p.Fill(Rect(60, 71, 84, 74, 1.5f), kDetail);
  p.Fill(P::Capsule({32, 56}, {44, 44}, 3.5f), kShine, 1.5f);
  return p.ToImage();
}

Image HudPictures::MedkitIcon() {
  P p(96, 96);
  const Shape box = Rect(10, 30, 86, 84, 9);
  // The ring spans y = 18 to 42; clipped at 30, where the box begins, it leaves an arch.
  const Shape handle = P::Intersect(P::Ring(P::Box({48, 30}, {16, 12}, 6), 6), Rect(0, 0, 96, 30, 0));
  p.Icon(P::Union(box, handle), kBoneTop, kBoneBottom);
  const Shape cross = P::Union(Rect(41, 40, 55, 76, 2), Rect(30, 51, 66, 65, 2));
  p.Gradient(cross, kRedTop, kRedBottom);
  p.Fill(Rect(14, 34, 82, 37, 1.5f), kShine);
  return p.ToImage();
}

Image HudPictures::DamageSplash() {
  // A red rim that thickens into the corners, with blood drops along it; clear in the middle.
  const int w = 320, h = 180;
  P p(w, h);
  p.Paint(Rect(0, 0, static_cast<float>(w), static_cast<float>(h), 0), [&](Vec2 q) {
    // Coordinates run from -1 to 1, and t rises from 0 at r = 0.62 to 1 at r = 1.17, eased by a
    // smoothstep. The centre is clear; the middle of the right edge has r = 0.95, t = 0.60 and an
    // opacity near 0.58; a corner has r = 1.41 and the full 0.9.
    const float x = (q.x / w) * 2 - 1, y = (q.y / h) * 2 - 1;
    const float r = std::sqrt(x * x * 0.9f + y * y * 1.1f);
    const float t = std::clamp((r - 0.62f) / 0.55f, 0.0f, 1.0f);
    return Color{0.62f, 0.0f, 0.03f, t * t * (3 - 2 * t) * 0.9f};
  });
  for (int i = 0; i < 26; ++i) {
    // Drops on the rim, more of them near the corners.
    const float angle = Hash(i) * 2 * kPi;
    // The offsets 100 and 200 give distance and size their own hash inputs, apart from the
    // angle's. A rim above 1 can put a centre outside the picture, up to about x = 331 of 320, so
    // part of that drop is cut off.
    const float rim = 0.92f + Hash(i + 100) * 0.15f;
    const Vec2 c{(0.5f + 0.5f * rim * std::cos(angle)) * w, (0.5f + 0.5f * rim * std::sin(angle)) * h};
    const float size = 6 + Hash(i + 200) * 16;
    p.Fill(P::Circle(c, size), Color{0.5f, 0.0f, 0.02f, 0.85f}, 3);
  }
  return p.ToImage();
}

Image HudPictures::Panel() {
  P p(96, 96);
  const Shape panel = Rect(3, 3, 93, 93, 16);
  p.Gradient(panel, kPanelTop, kPanelBottom);
  p.Fill(P::Ring(P::Grow(panel, -2), 3), Color{0.86f, 0.66f, 0.3f, 1});
  p.Fill(P::Ring(P::Grow(panel, -6), 1.2f), Color{1, 0.9f, 0.6f, 0.25f});
  return p.ToImage();
}

Image HudPictures::Button() {
  P p(96, 96);
  const Shape button = Rect(5, 5, 91, 89, 18);
  p.Icon(button, kBrassTop, kBrassBottom);
  Gloss(p, button, 6, 42);
  return p.ToImage();
}

Image HudPictures::RoundButton() {
  P p(112, 112);
  const Shape disc = P::Circle({56, 56}, 50);
  // Evaluating the disc at q - (2, 3) moves the shadow right and down, and subtracting 2 widens it
  // by 2. It must be painted before the disc that covers it.
  p.Fill([&](Vec2 q) { return disc(q - Vec2{2, 3}) - 2; }, PicturePainter::kShadow, 4);
  p.Gradient(disc, Color{0.2f, 0.21f, 0.25f, 0.92f}, Color{0.06f, 0.06f, 0.08f, 0.95f});
  p.Fill(P::Ring(P::Grow(disc, -2), 4), Color{0.86f, 0.66f, 0.3f, 1});
  return p.ToImage();
}

Image HudPictures::WaitDisc() {
  P p(112, 112);
  // Radius 46 against the round button's 50 on a canvas of the same size, so laid over the button
  // it leaves the rim showing.
  p.Fill(P::Circle({56, 56}, 46), Color{0.02f, 0.02f, 0.03f, 0.68f});
  return p.ToImage();
}

Image HudPictures::GaugeTrack() {
  P p(128, 28);
  const Shape track = Rect(2, 2, 126, 26, 11);
  p.Fill(track, Color{0.03f, 0.03f, 0.04f, 0.82f});
  p.Fill(P::Ring(track, 2.5f), PicturePainter::kOutline);
  return p.ToImage();
}

Image HudPictures::GaugeFill() {
  // Near white, so a tint gives each gauge its colour.
  P p(128, 28);
  // Two units smaller than the track on each side of an equal 128 × 28 canvas, so the track shows
  // around it when both are drawn at one size.
  const Shape fill = Rect(4, 4, 124, 24, 9);
  p.Gradient(fill, Color{1, 1, 1, 1}, Color{0.68f, 0.68f, 0.7f, 1});
  p.Fill(P::Intersect(P::Grow(fill, -2), Rect(0, 0, 128, 11, 0)), Color{1, 1, 1, 0.35f});
  return p.ToImage();
}

Image HudPictures::CoinIcon() {
  P p(64, 64);
  const Shape coin = P::Circle({31, 31}, 25);
  p.Icon(coin, kBrassTop, kBrassBottom);
  p.Fill(P::Ring(P::Circle({31, 31}, 18), 2.5f), Color{0.6f, 0.36f, 0.05f, 0.7f});
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart alternate between radius 12 and 5, making five tips. Since y
    // points down, starting at -90 degrees puts the first tip at the top, (31, 20).
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    const float r = i % 2 == 0 ? 12.0f : 5.0f;
    star.push_back({31 + r * std::cos(a), 32 + r * std::sin(a)});
  }
  p.Fill(P::Polygon(star), Color{1, 0.95f, 0.7f, 0.9f});
  return p.ToImage();
}

Image HudPictures::ClockIcon() {
  P p(64, 64);
  const Shape face = P::Circle({31, 31}, 25);
  p.Icon(face, kBoneTop, kBoneBottom);
  p.Fill(P::Capsule({31, 31}, {31, 14}, 2.5f), PicturePainter::kOutline);
  p.Fill(P::Capsule({31, 31}, {43, 36}, 2.5f), PicturePainter::kOutline);
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * kPi / 6;
    const Vec2 c{31 + 20 * std::cos(a), 31 + 20 * std::sin(a)};
    // Multiples of 3 get the larger dot: i = 0 lies at (51, 31), three o'clock, and i = 3 at (31,
    // 51), six o'clock.
    p.Fill(P::Circle(c, i % 3 == 0 ? 2.2f : 1.2f), kDetail);
  }
  return p.ToImage();
}

Image HudPictures::SkullIcon() {
  P p(64, 64);
  const Shape skull = P::Union({P::Ellipse({31, 27}, {22, 20}), Rect(19, 34, 43, 54, 5)});
  p.Icon(skull, kBoneTop, kBoneBottom);
  p.Fill(P::Ellipse({23, 29}, {6, 7}), PicturePainter::kOutline);
  p.Fill(P::Ellipse({39, 29}, {6, 7}), PicturePainter::kOutline);
  p.Fill(P::Polygon({{31, 36}, {27, 43}, {35, 43}}), PicturePainter::kOutline);
  for (float x : {25.0f, 31.0f, 37.0f}) p.Fill(Rect(x - 1, 47, x + 1, 55, 0.5f), kDetail);
  p.Fill(Rect(41, 12, 44, 22, 1, 20), Color{0.55f, 0.75f, 0.3f, 0.8f});  // a green crack
  return p.ToImage();
}

Image HudPictures::TombIcon() {
  P p(64, 64);
  // The circle is as wide as the box, 14 to 48, and centred on its top edge, so the rounded head
  // runs straight into the sides.
  const Shape stone = P::Union(P::Circle({31, 24}, 17), Rect(14, 24, 48, 56, 1));
  const Shape base = Rect(8, 52, 54, 60, 2);
  p.Icon(P::Union(stone, base), kStoneTop, kStoneBottom);
  p.Fill(P::Union(Rect(29, 14, 33, 40, 1), Rect(22, 21, 40, 25, 1)), kDetail);
  p.Fill(Rect(12, 54, 30, 58, 2), Color{0.35f, 0.5f, 0.2f, 0.9f});  // moss
  return p.ToImage();
}

Image HudPictures::AmmoIcon() {
  P p(64, 64);
  std::vector<Shape> rounds;
  // Rounds 12 wide stand 15 apart, leaving gaps of 3. The second loop uses the same three
  // positions to colour the tips, so change both together.
  for (float x : {16.0f, 31.0f, 46.0f})
    rounds.push_back(P::Union(Rect(x - 6, 26, x + 6, 58, 1.5f),
                              P::Union(P::Circle({x, 24}, 6), P::Polygon({{x - 6, 24}, {x + 6, 24}, {x, 8}}))));
  p.Icon(P::Union(rounds), kBrassTop, kBrassBottom);
  for (float x : {16.0f, 31.0f, 46.0f}) {
    p.Gradient(P::Union(P::Circle({x, 24}, 4.5f), P::Polygon({{x - 4.5f, 26}, {x + 4.5f, 26}, {x, 10}})),
               Color{0.85f, 0.55f, 0.35f}, Color{0.55f, 0.3f, 0.15f});
    p.Fill(Rect(x - 6, 51, x + 6, 53, 0.5f), kDetail);
  }
  return p.ToImage();
}

Image HudPictures::PauseIcon() {
  P p(64, 64);
  // The bars mirror each other about x = 32, the middle of the canvas.
  p.Icon(P::Union(Rect(16, 14, 27, 50, 3), Rect(37, 14, 48, 50, 3)), kBoneTop, kBoneBottom);
  return p.ToImage();
}

}  // namespace ts
