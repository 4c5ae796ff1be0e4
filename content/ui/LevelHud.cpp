/*
 * Builds a level's overlay as a tree of widgets and hands the ones that change during play to the
 * CanvasManager. Create registers the pictures first, because sprites are looked up by name while
 * the widgets are built; it then adds the splash, the HUD blocks, the pause panel and the level's
 * panels, and that order is also the drawing order. The block builders store pointers in the
 * manager's fields and leave parts that start hidden inactive. Wire runs after Create and finds
 * buttons by object path, so object names and nesting here must stay in step with the paths there.
 */
#include "content/ui/LevelHud.h"

#include "content/ui/HudPictures.h"
#include "content/ui/LevelPanels.h"
#include "content/ui/UiBuild.h"
#include "game/CanvasManager.h"
#include "game/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiOutline.h"
#include "platform/ui/UiScrollbar.h"
#include "platform/ui/UiText.h"
#include "ui/PowerupElement.h"

namespace ts {

namespace {

// Each object that gets a UiButton in this file carries this tag: pause, weapon, resume and the
// three powerup buttons.
constexpr const char* kStopper = UiBuild::STOPPER_TAG;
constexpr Color kGoldText = UiBuild::GOLD_TEXT;
constexpr Color kBoneText = UiBuild::BONE_TEXT;
constexpr Color kSpreeFill{1.0f, 0.55f, 0.12f, 1};
constexpr Color kBossFill{0.86f, 0.12f, 0.16f, 1};

// Fractions of a rectangle, x from the left and y from the bottom, used for both anchors and
// pivots. Under a top anchor a negative y offset therefore moves a widget down, and under a right
// anchor a negative x moves it left.
constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kTop{0.5f, 1}, kBottomLeft{0, 0},
    kBottomRight{1, 0}, kCentre{0.5f, 0.5f};

// The shared builders, under the short names this file uses.
GameObject* Widget(Scene& s, GameObject* parent, const char* name, Vec2 anchor, Vec2 pivot,
                   Vec2 position, Vec2 size) {
  return UiBuild::Widget(s, parent, name, anchor, pivot, position, size);
}
GameObject* Stretched(Scene& s, GameObject* parent, const char* name) {
  return UiBuild::Stretched(s, parent, name);
}
// `hits` is true just for the backgrounds of buttons; icons, gauges and plain panels keep the
// default.
UiImage* Picture(GameObject* g, const char* sprite, bool hits = false) {
  return UiBuild::Picture(g, sprite, hits);
}
UiText* Label(GameObject* g, const char* font, float size, Color color, TextAnchor alignment,
              const char* text = "") {
  return UiBuild::Label(g, font, size, color, alignment, text);
}

// A gauge: a track with a tinted fill handle that covers `size` of it.
UiScrollbar* Gauge(Scene& s, GameObject* g, Color fill) {
  Picture(g, HudPictures::GAUGE_TRACK);
  GameObject* handle = Stretched(s, g, "Handle");
  Picture(handle, HudPictures::GAUGE_FILL)->color = fill;
  UiScrollbar* bar = g->AddComponent<UiScrollbar>();
  bar->handle = handle->GetComponent<RectTransform>();
  // Starts empty; a gauge that should start full sets its size again afterwards, as the boss gauge
  // does.
  bar->SetSize(0);
  return bar;
}

// A round button holding an icon, the count at its lower right and the wait bar over it.
PowerupElement* PowerupButton(Scene& s, GameObject* hud, const char* name, const char* icon,
                              float y) {
  // The pivot is the centre, so the button reaches 52 pixels each way from `y`. The grenade at 196
  // spans 144 to 248 above the bottom edge, 10 pixels clear of the weapon panel, whose top is at
  // 16 + 118 = 134.
  GameObject* g = Widget(s, hud, name, kBottomRight, kCentre, {-78, y}, {104, 104});
  g->SetTag(kStopper);
  Picture(g, HudPictures::ROUND_BUTTON, true);
  UiButton* button = g->AddComponent<UiButton>();
  Picture(Widget(s, g, "Icon", kCentre, kCentre, {0, 2}, {70, 70}), icon);
  // Added between the icon and the count, so the disc covers the icon while the number stays on
  // top of it.
  GameObject* wait = Widget(s, g, "WaitBar", kCentre, kCentre, {0, 0}, {104, 104});
  UiImage* bar = Picture(wait, HudPictures::WAIT_DISC);
  bar->type = UiImage::Type::Filled;
  bar->fillMethod = UiImage::FillMethod::Radial360;
  // A fill of zero shows none of the disc, so the icon starts uncovered.
  bar->fillAmount = 0;
  GameObject* count = Widget(s, g, "Count", kBottomRight, kBottomRight, {8, -6}, {70, 40});
  UiText* text = Label(count, "bold", 36, kBoneText, TextAnchor::LowerRight, "x0");
  PowerupElement* e = g->AddComponent<PowerupElement>();
  // The element gets its parts by pointer here; LevelHud::Wire attaches no call to the powerup
  // buttons.
  e->m_button = button;
  e->m_text = text;
  e->m_useTimeBar = bar;
  g->SetActive(false);  // shown by the refresh while the hero holds one
  return e;
}

// The texts given here ("0", "Level", "00:00") are placeholders that stand until the manager
// writes to the labels through its pointers.
void TopLeft(Scene& s, GameObject* hud, CanvasManager& cm) {
  GameObject* panel = Widget(s, hud, "Status", kTopLeft, kTopLeft, {16, -16}, {270, 138});
  Picture(panel, HudPictures::PANEL);
  Picture(Widget(s, panel, "GoldIcon", kTopLeft, kTopLeft, {14, -12}, {50, 50}), HudPictures::COIN);
  cm.m_gold = Label(Widget(s, panel, "Gold", kTopLeft, kTopLeft, {72, -8}, {180, 58}), "bold",
                    50, kGoldText, TextAnchor::MiddleLeft, "0");
  cm.m_level = Label(Widget(s, panel, "Level", kTopLeft, kTopLeft, {18, -72}, {240, 30}), "bold",
                     24, kBoneText, TextAnchor::MiddleLeft, "Level");
  // The offset of 50 makes room for the clock icon, which as a child at -34 lands 50 - 34 = 16
  // pixels from the panel's left edge.
  GameObject* timer = Widget(s, panel, "Timer", kTopLeft, kTopLeft, {50, -100}, {200, 32});
  cm.m_timer = Label(timer, "bold", 32, kBoneText, TextAnchor::MiddleLeft, "00:00");
  // Below the clock's label, so it hides with it in boss fights.
  Picture(Widget(s, timer, "ClockIcon", kTopLeft, kTopLeft, {-34, -2}, {28, 28}),
          HudPictures::CLOCK);
  // A child of the HUD rather than of the panel, so it can be switched on its own. It begins 10
  // pixels beyond the panel's right edge at 16 + 270 = 286.
  GameObject* gain = Widget(s, hud, "GoldGain", kTopLeft, {0, 0.5f}, {296, -50}, {160, 56});
  cm.m_goldGainTxt = Label(gain, "bold", 52, kGoldText, TextAnchor::MiddleLeft, "+0");
  gain->SetActive(false);
}

// Stacks down from the top edge: spree gauge 20 to 48, boss caption 80 to 120, boss gauge 124 to
// 158. The boss caption and gauge are siblings, so each must be shown and hidden separately.
void TopCentre(Scene& s, GameObject* hud, CanvasManager& cm) {
  GameObject* spree = Widget(s, hud, "SpreeGauge", kTop, kTop, {0, -20}, {340, 28});
  cm.m_killingSpreeSlider = Gauge(s, spree, kSpreeFill);
  Label(Widget(s, spree, "Caption", kCentre, kCentre, {0, 0}, {340, 28}), "bold", 15,
        {1, 1, 1, 0.75f}, TextAnchor::MiddleCenter, "KILLING SPREE");
  // Beside the gauge, clear of the boss caption below it.
  GameObject* multiplier = Widget(s, hud, "Multiplier", kTop, {0, 1}, {182, -2}, {130, 64});
  // The gauge ends 340 / 2 = 170 pixels right of the centre and this label starts at 182, which
  // leaves a gap of 12.
  cm.m_multiplierTxt = Label(multiplier, "display", 64, kGoldText, TextAnchor::MiddleLeft, "2x");
  multiplier->SetActive(false);
  GameObject* caption = Widget(s, hud, "BossCaption", kTop, kTop, {0, -80}, {420, 40});
  cm.m_bhp = Label(caption, "display", 46, {1, 0.55f, 0.5f, 1}, TextAnchor::MiddleCenter,
                   "THE GRAVE LORD");
  caption->SetActive(false);
  GameObject* boss = Widget(s, hud, "BossGauge", kTop, kTop, {0, -124}, {520, 34});
  cm.m_bosssHealthSlider = Gauge(s, boss, kBossFill);
  // Replaces the empty size set by Gauge, so the boss bar is full when it first appears.
  cm.m_bosssHealthSlider->SetSize(1);
  boss->SetActive(false);
}

void TopRight(Scene& s, GameObject* hud, CanvasManager& cm) {
  GameObject* pause = Widget(s, hud, "Pause", kTopRight, kTopRight, {-16, -16}, {84, 84});
  pause->SetTag(kStopper);
  Picture(pause, HudPictures::ROUND_BUTTON, true);
  pause->AddComponent<UiButton>();
  Picture(Widget(s, pause, "Icon", kCentre, kCentre, {0, 0}, {46, 46}), HudPictures::PAUSE);

  // The pause button reaches 16 + 84 = 100 pixels in from the right edge, so ending this panel at
  // 112 leaves 12 between them.
  GameObject* panel = Widget(s, hud, "Counters", kTopRight, kTopRight, {-112, -16}, {190, 112});
  Picture(panel, HudPictures::PANEL);
  Picture(Widget(s, panel, "EnemiesIcon", kTopLeft, kTopLeft, {16, -10}, {44, 44}),
          HudPictures::SKULL);
  cm.m_numEnemiesTxt = Label(Widget(s, panel, "Enemies", kTopLeft, kTopLeft, {70, -6}, {106, 50}),
                             "bold", 46, kBoneText, TextAnchor::MiddleLeft, "0");
  Picture(Widget(s, panel, "TombsIcon", kTopLeft, kTopLeft, {16, -58}, {44, 44}),
          HudPictures::TOMB);
  cm.m_numSpawnersTxt = Label(Widget(s, panel, "Tombs", kTopLeft, kTopLeft, {70, -56}, {106, 50}),
                              "bold", 46, kBoneText, TextAnchor::MiddleLeft, "0");
}

void Bottom(Scene& s, GameObject* hud, CanvasManager& cm) {
  // The row is 220 wide and the heart 86, leaving 134 pixels to its right for another. The manager
  // is given the row, not the single heart.
  GameObject* hearts = Widget(s, hud, "Hearts", kBottomLeft, kBottomLeft, {20, 20}, {220, 80});
  GameObject* heart = Widget(s, hearts, "Heart", kBottomLeft, kBottomLeft, {0, 0}, {86, 78});
  Picture(heart, HudPictures::HEART)->color = CanvasManager::FULL_HEART;
  cm.m_HPContainer = hearts;

  // The whole panel is the button, so a tap need not land on the icon.
  GameObject* weapon = Widget(s, hud, "Weapon", kBottomRight, kBottomRight, {-16, 16}, {250, 118});
  weapon->SetTag(kStopper);
  Picture(weapon, HudPictures::PANEL, true);
  weapon->AddComponent<UiButton>();
  GameObject* icon = Widget(s, weapon, "Icon", kCentre, kCentre, {0, 8}, {210, 92});
  cm.m_gunImage = Picture(icon, HudPictures::WeaponIconName(1).c_str());
  // Appended in id order, so weapon `id` sits at index id - 1: weapon 1 at 0, weapon 6 at 5. The
  // pictures must already be in the atlas, and the list must be empty beforehand for the indices
  // to hold.
  for (int id = 1; id <= HudPictures::WEAPON_ICONS; ++id)
    cm.m_gunIconSprites.push_back(SpriteAtlas::Get().Find(HudPictures::WeaponIconName(id)));
  // The weapon panel reaches 16 + 250 = 266 pixels in from the right; ending at 276 keeps 10
  // between the two.
  GameObject* ammo = Widget(s, hud, "AmmoPanel", kBottomRight, kBottomRight, {-276, 16}, {150, 64});
  Picture(ammo, HudPictures::PANEL);
  Picture(Widget(s, ammo, "AmmoIcon", kBottomLeft, kBottomLeft, {10, 10}, {44, 44}),
          HudPictures::AMMO);
  cm.m_ammoTxt = Label(Widget(s, ammo, "Ammo", kBottomLeft, kBottomLeft, {60, 4}, {84, 56}),
                       "bold", 48, kBoneText, TextAnchor::MiddleLeft, "0");

  // Fixes the list order as grenade, drugs, medkit, from the bottom up. The centres are 114 apart,
  // which leaves 10 pixels between buttons 104 high.
  cm.m_powerupElements = {PowerupButton(s, hud, "Grenade", HudPictures::GRENADE, 196),
                          PowerupButton(s, hud, "Drugs", HudPictures::DRUGS, 310),
                          PowerupButton(s, hud, "Medkit", HudPictures::MEDKIT, 424)};
}

GameObject* PausePanel(Scene& s, GameObject* root) {
  GameObject* menu = Stretched(s, root, "PauseMenu");
  // No sprite is set: the image is a plain dark tint at 60% opacity over the HUD.
  UiImage* dim = menu->AddComponent<UiImage>();
  dim->color = {0.01f, 0.01f, 0.02f, 0.6f};
  GameObject* panel = Widget(s, menu, "Panel", kCentre, kCentre, {0, 30}, {460, 300});
  Picture(panel, HudPictures::PANEL);
  Label(Widget(s, panel, "Title", kTop, kTop, {0, -24}, {420, 96}), "display", 110, kGoldText,
        TextAnchor::MiddleCenter, "PAUSED");
  Label(Widget(s, panel, "Hint", kTop, kTop, {0, -126}, {420, 36}), "body", 24, kBoneText,
        TextAnchor::MiddleCenter, "Tap anywhere to play on");
  // A child of the menu, not of the card, because Wire looks for "PauseMenu/Resume". It spans -100
  // to -16 around the screen's centre, inside the card's -120 to 180.
  GameObject* resume = Widget(s, menu, "Resume", kCentre, kCentre, {0, -58}, {280, 84});
  resume->SetTag(kStopper);
  Picture(resume, HudPictures::BUTTON, true);
  resume->AddComponent<UiButton>();
  // Dark lettering on the button goes without the outline. The chain relies on UiBuild::Label
  // having added a UiOutline to the object.
  Label(Widget(s, resume, "Label", kCentre, kCentre, {0, 0}, {280, 84}), "display", 60,
        {0.16f, 0.09f, 0.03f, 1}, TextAnchor::MiddleCenter, "RESUME")
      ->gameObject()
      ->GetComponent<UiOutline>()
      ->SetEnabled(false);
  menu->SetActive(false);
  return menu;
}

}  // namespace

// Can be called for each new level: names already in the atlas are skipped, so a repeated call
// adds nothing.
void LevelHud::RegisterPictures() {
  SpriteAtlas& atlas = SpriteAtlas::Get();
  bool all = true;
  for (const HudPictures::Picture& p : HudPictures::All()) {
    if (atlas.Find(p.name)) continue;
    const float b = static_cast<float>(p.border);
    // Add stands before `all` in the && so that it still runs after an earlier picture has failed.
    // One failure keeps `all` false and the painted images alive, so a later call can try the
    // missing ones again.
    all = atlas.Add(p.name, p.image.Width(), p.image.Height(), p.image.Pixels(),
                    Vec4{b, b, b, b}) != nullptr &&
          all;
  }
  // The atlas keeps them for the whole run: the painted copies are not needed again.
  if (all) HudPictures::ReleaseImages();
}

CanvasManager* LevelHud::Create(Scene& s) {
  RegisterPictures();
  GameObject* root = s.CreateObject("Canvas");
  root->AddComponent<Canvas>();
  CanvasManager* cm = root->AddComponent<CanvasManager>();

  // Drawn first: everything else lies over the splash.
  GameObject* splash = Stretched(s, root, "DamageSplash");
  // Stretches to fill the screen whatever its aspect ratio, and starts invisible with an alpha of
  // 0 while the object itself stays active.
  UiImage* splashImage = Picture(splash, HudPictures::DAMAGE_SPLASH);
  splashImage->preserveAspect = false;
  splashImage->color = {1, 1, 1, 0};
  cm->m_damageSplash = splash;

  GameObject* hud = Stretched(s, root, "HUD");
  TopLeft(s, hud, *cm);
  TopCentre(s, hud, *cm);
  TopRight(s, hud, *cm);
  Bottom(s, hud, *cm);

  // Added after the HUD, so the open pause menu covers it.
  cm->m_pauseMenu = PausePanel(s, root);
  LevelPanels::Create(s, root, *cm);
  return cm;
}

// Needs the object tree from Create. Without a Canvas beside the manager it returns at once, and
// the level's panels are left unwired too.
void LevelHud::Wire(CanvasManager& cm, GameManager& gm) {
  Canvas* canvas = cm.GetComponent<Canvas>();
  if (!canvas) return;
  // A path that finds no object, or an object without a UiButton, is passed over silently.
  // Renaming or moving a widget therefore leaves its button dead with no error.
  auto wire = [&](const char* path, const char* operation) {
    if (GameObject* g = canvas->Find(path))
      if (UiButton* b = g->GetComponent<UiButton>()) b->AddCall(&gm, operation);
  };
  wire("HUD/Pause", "PauseGame");
  wire("HUD/Weapon", "EquipNextWeapon");
  wire("PauseMenu/Resume", "UnpauseGame");
  LevelPanels::Wire(cm, gm);
}

}  // namespace ts
