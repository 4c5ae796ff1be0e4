/*
 * Assembles the main menu in code: the turning maze behind it, the canvas, and one panel for each
 * screen. Build creates MainMenu and GameSettings first, and the helpers then fill in the object
 * and text fields of these two components as they make the widgets. Buttons are bound to a
 * component and the name of one of its operations, so a renamed operation must be changed here as
 * well. The panels made by Panel and the loading screen start closed, which leaves the main
 * buttons showing.
 */
#include "content/menu/MenuScene.h"

#include <string>

#include "content/hero/HeroCamera.h"
#include "content/hero/MoonLight.h"
#include "content/hero/NightBackdrop.h"
#include "content/maze/WorldsTable.h"
#include "content/menu/MenuBackdrop.h"
#include "content/menu/WorldPictures.h"
#include "content/ui/HudPictures.h"
#include "content/ui/LevelHud.h"
#include "content/ui/UiBuild.h"
#include "game/MainMenu.h"
#include "game/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiOutline.h"
#include "platform/ui/UiText.h"
#include "ui/GameSettings.h"
#include "ui/LoadingScreen.h"
#include "ui/OpenHyperlinks.h"

namespace ts {

namespace {

using B = UiBuild;
// Points as fractions of the parent, with y growing upward: kTop is {0.5, 1}, so an offset from it
// needs a negative y to move down into the parent.
constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopLeft{0, 1},
    kLeft{0, 0.5f}, kRight{1, 0.5f};

// Each pair is a picture name and its text, shown from top to bottom in this order. Instructions
// spaces the rows 70 apart from y = 112, so the five end at -168; a sixth would come closer to the
// Back button.
constexpr const char* kInstructions[][2] = {
    {HudPictures::TOMB, "Tap the ground to walk. Tap a zombie or a tomb to aim: your soldier "
                        "fires by himself while it is in sight."},
    {HudPictures::SKULL, "Tombs raise zombies until they are shot to pieces. Clear every tomb "
                         "and every zombie to win the level."},
    {HudPictures::HEART, "You have two hearts. A bite takes one; medkits give one back."},
    {HudPictures::COIN, "Kills pay gold. Kill fast to start a killing spree: slow motion and a "
                        "growing gold multiplier."},
    {HudPictures::GRENADE, "Spend gold in the store between levels on six weapons, grenades, "
                           "drugs and medkits; use them from the buttons on the right."},
};

// The name is both the visible label and, with some characters replaced, the name of the row's
// object.
struct Credit {
  const char* name;
  const char* licence;
  const char* link;
};
constexpr Credit kLibraries[] = {
    {"SDL2 and SDL2_mixer", "zlib licence", "https://www.libsdl.org/"},
    {"Bullet Physics", "zlib licence", "https://pybullet.org/"},
    {"Recast & Detour", "zlib licence", "https://recastnav.com/"},
    {"SQLite", "public domain", "https://www.sqlite.org/"},
    {"libepoxy", "MIT licence", "https://github.com/anholt/libepoxy"},
    {"GLM", "MIT licence", "https://github.com/g-truc/glm"},
    {"nlohmann/json", "MIT licence", "https://json.nlohmann.me/"},
    {"stb", "public domain / MIT", "https://github.com/nothings/stb"},
    {"DejaVu fonts", "Bitstream Vera licence", "https://dejavu-fonts.github.io/"},
    {"Bebas Neue font", "SIL Open Font License 1.1", "https://github.com/dharmatype/Bebas-Neue"},
};

// A panel stretched over the canvas, closed, with a framed card in the middle and its title.
GameObject* Panel(Scene& s, GameObject* root, const char* name, const char* title, Vec2 card) {
  GameObject* p = B::Stretched(s, root, name);
  // The card sits 40 below the middle, and the heading's y is reckoned from the card's top edge:
  // for a card 400 high it is -40 + 200 - 48 = 112. The heading is a child of the panel, not of
  // the card, so both offsets start from the same centre.
  GameObject* frame = B::Widget(s, p, "Card", kCentre, kCentre, {0, -40}, card);
  B::Picture(frame, HudPictures::PANEL);
  B::Label(B::Widget(s, p, "Heading", kCentre, kCentre, {0, -40 + card.y / 2 - 48},
                     {card.x - 60, 70}),
           "display", 64, B::GOLD_TEXT, TextAnchor::MiddleCenter, title);
  p->SetActive(false);
  return p;
}

// Dark text on a gold button needs no outline.
void Plain(UiText* text) {
  if (UiOutline* o = text->gameObject()->GetComponent<UiOutline>()) o->SetEnabled(false);
}

UiButton* Back(Scene& s, GameObject* panel, MainMenu& menu) {
  // Placed from the bottom of the stretched panel, so it stays at the same spot whatever the size
  // of the card.
  UiButton* b = B::TextButton(s, panel, "Back", kBottom, {0, 52}, {220, 64}, "BACK", 38);
  b->AddCall(&menu, "ShowButtons");
  return b;
}

void Backdrop(Scene& s) {
  MoonLight::Create(s);
  NightBackdrop::Create(s);
  Camera* camera = HeroCamera::Create(s, Vec3{});
  // The component goes on the camera's parent, because MenuBackdrop moves its own object and the
  // camera has to be carried along.
  GameObject* rig = camera->transform().Parent()->gameObject();
  auto* turn = rig->AddComponent<MenuBackdrop>();
  // The saved level picks the world shown behind the menu; a new player without one gets level 1.
  turn->level = Prefs::GetInt(PrefKeys::LEVEL, 1);
}

void MainButtons(Scene& s, GameObject* root, MainMenu& menu) {
  GameObject* p = B::Stretched(s, root, "MainMenu");
  struct Entry {
    const char* name;
    const char* caption;
    const char* operation;
  };
  // The order here is the order on screen. The third string must match an operation of MainMenu
  // exactly.
  const Entry entries[] = {{"Start", MenuScene::START_CAPTION, "StartGame"},
                           {"Worlds", "Worlds", "ShowWorldSelect"},
                           {"Instructions", "Instructions", "ShowInstructions"},
                           {"Credits", "Credits", "ShowCredits"},
                           {"Settings", "Settings", "ShowSettings"},
                           {"Quit", "Quit", "Quit"}};
  float y = 112;
  for (const Entry& e : entries) {
    // Skipped before y moves on, so a button left out takes up no space.
    if (!menu.m_canQuit && std::string(e.name) == "Quit") continue;
    const bool start = std::string(e.name) == "Start";
    UiButton* b = B::TextButton(s, p, e.name, kCentre, {0, y}, start ? Vec2{400, 84} : Vec2{340, 64},
                                e.caption, start ? 50 : 38);
    b->AddCall(&menu, e.operation);
    if (start) {
      // The caption is the button's first child. MainMenu keeps it because the text can change
      // from "Start Game" to "Continue Game".
      if (GameObject* caption = b->gameObject()->transform().ChildCount() > 0
                                    ? b->gameObject()->transform().GetChild(0)->gameObject()
                                    : nullptr)
        menu.m_startGameBtnTxt = caption->GetComponent<UiText>();
    }
    // The taller Start button needs a wider step: Start is at 112, Worlds at 20, Instructions at
    // -56, and so on in steps of 76.
    y -= start ? 92 : 76;
  }
  menu.m_buttons = p;
}

void WorldSelect(Scene& s, GameObject* root, MainMenu& menu) {
  GameObject* p = Panel(s, root, "WorldSelect", "CHOOSE A WORLD", {1180, 400});
  auto table = WorldsTable::Default();
  for (int w = 1; w <= MainMenu::WORLDS; ++w) {
    const std::string name = "World" + std::to_string(w);
    // World 3 is centred; world 1 lands at -444 and world 5 at 444. Buttons 206 wide at a spacing
    // of 222 leave gaps of 16, so another world would need a new layout.
    GameObject* b = B::Widget(s, p, name.c_str(), kCentre, kCentre,
                              {static_cast<float>(w - 3) * 222, -70}, {206, 250});
    b->SetTag(B::STOPPER_TAG);
    B::Picture(b, HudPictures::BUTTON, true);
    b->AddComponent<UiButton>();
    GameObject* pic = B::Widget(s, b, "Picture", kTop, kTop, {0, -12}, {182, 114});
    // The picture is looked up by name, so WorldPictures::RegisterAll has to run before this panel
    // is built, as it does in Build.
    pic->AddComponent<UiImage>()->SetSprite(WorldPictures::Name(w));
    Plain(B::Label(B::Widget(s, b, "Number", kBottom, kBottom, {0, 74}, {190, 40}), "display", 40,
                   B::DARK_TEXT, TextAnchor::MiddleCenter, ("WORLD " + std::to_string(w)).c_str()));
    // The conditional yields a temporary vector, a copy when there is a table, and the reference
    // keeps it alive to the end of this pass. A missing table thus reads as an empty list.
    const auto& worlds = table ? table->worldMazesConfig : std::vector<WorldMazeConfig>{};
    // The table is in worldNum order, so world w is at index w - 1. With three worlds in it, the
    // fourth button still appears, but with an empty title.
    const std::string title =
        static_cast<size_t>(w) <= worlds.size() ? worlds[static_cast<size_t>(w - 1)].name : "";
    Plain(B::Label(B::Widget(s, b, "Name", kBottom, kBottom, {0, 26}, {196, 44}), "bold", 22,
                   B::DARK_TEXT, TextAnchor::MiddleCenter, title.c_str()));
  }
  // The world buttons come first in the panel, so the set-up finds them in order.
  Back(s, p, menu);
  menu.m_worldSelect = p;
}

void Instructions(Scene& s, GameObject* root, MainMenu& menu) {
  GameObject* p = Panel(s, root, "Instructions", "HOW TO PLAY", {1000, 520});
  float y = 112;
  for (const auto& line : kInstructions) {
    GameObject* row = B::Widget(s, p, "Line", kCentre, kCentre, {0, y}, {880, 62});
    B::Picture(B::Widget(s, row, "Icon", kLeft, kLeft, {0, 0}, {54, 54}), line[0]);
    UiText* t = B::Label(B::Widget(s, row, "Text", kLeft, kLeft, {74, 0}, {806, 62}), "body", 23,
                         B::BONE_TEXT, TextAnchor::MiddleLeft, line[1]);
    // Most of these texts are too long for one line of 806 units, so they have to break within the
    // row's height of 62.
    t->wrap = true;
    y -= 70;
  }
  Back(s, p, menu);
  menu.m_instructionsScreen = p;
}

void Credits(Scene& s, GameObject* root, MainMenu& menu) {
  GameObject* p = Panel(s, root, "Credits", "CREDITS", {1100, 540});
  B::Label(B::Widget(s, p, "Team", kCentre, kCentre, {0, 136}, {1000, 56}), "body", 22,
           B::BONE_TEXT, TextAnchor::MiddleCenter,
           "Design, code, pictures, models, sounds and music: the Tombsweep team.\n"
           "Made with these libraries and fonts (tap one to visit its home page):")
      ->wrap = true;
  GameObject* links = B::Widget(s, p, "Links", kCentre, kCentre, {0, -80}, {1000, 340});
  int i = 0;
  for (const Credit& c : kLibraries) {
    // Even indexes go to the left column and odd ones to the right. The integer division i / 2
    // gives the row, so entries 0 and 1 share y = 136 and entries 8 and 9 share -128. The area
    // reaches from -170 to 170, so an eleventh entry, at -194, would fall outside it.
    const float x = (i % 2 == 0) ? -250.0f : 250.0f;
    const float y = 136 - static_cast<float>(i / 2) * 66;
    std::string name = c.name;
    // Makes the name usable as one step of a path such as Credits/Links/<Name>, where a slash
    // would split it. "nlohmann/json" becomes "nlohmann_json" and "Recast & Detour" becomes
    // "Recast___Detour".
    for (char& ch : name)
      if (ch == ' ' || ch == '/' || ch == '&') ch = '_';
    GameObject* row = B::Widget(s, links, name.c_str(), kCentre, kCentre, {x, y}, {480, 58});
    row->SetTag(B::STOPPER_TAG);
    UiImage* hit = row->AddComponent<UiImage>();
    // White at 6 percent opacity: just enough to show the extent of the row that can be tapped.
    hit->color = {1, 1, 1, 0.06f};
    // Has to be added before the button, whose call looks this component up on the row as its
    // target.
    row->AddComponent<OpenHyperlinks>()->link = c.link;
    row->AddComponent<UiButton>()->AddCall(row->GetComponent<OpenHyperlinks>(), "OpenLink");
    B::Label(B::Widget(s, row, "Name", kTopLeft, kTopLeft, {12, -2}, {456, 30}), "bold", 24,
             B::GOLD_TEXT, TextAnchor::MiddleLeft, c.name);
    B::Label(B::Widget(s, row, "Licence", kTopLeft, kTopLeft, {12, -30}, {456, 26}), "body", 18,
             B::BONE_TEXT, TextAnchor::MiddleLeft, c.licence);
    ++i;
  }
  Back(s, p, menu);
  menu.m_creditsScreen = p;
}

void Settings(Scene& s, GameObject* root, MainMenu& menu, GameSettings& settings) {
  GameObject* p = Panel(s, root, "Settings", "SETTINGS", {760, 470});
  // Shared by the volume rows and the fullscreen row, so that captions line up on the left and
  // controls can be placed from the right edge.
  auto row = [&](const char* name, const char* caption, float y) {
    GameObject* r = B::Widget(s, p, name, kCentre, kCentre, {0, y}, {620, 72});
    B::Label(B::Widget(s, r, "Caption", kLeft, kLeft, {0, 0}, {280, 72}), "display", 40,
             B::BONE_TEXT, TextAnchor::MiddleLeft, caption);
    return r;
  };
  // Builds one volume row and returns its value label, for GameSettings to keep. `down` and `up`
  // are names of GameSettings operations.
  auto volume = [&](const char* name, const char* caption, float y, const char* down,
                    const char* up) {
    GameObject* r = row(name, caption, y);
    B::TextButton(s, r, "Down", kRight, {-250, 0}, {72, 64}, "-", 48)->AddCall(&settings, down);
    B::TextButton(s, r, "Up", kRight, {-36, 0}, {72, 64}, "+", 48)->AddCall(&settings, up);
    // -143 is halfway between the offsets of the two buttons, -250 and -36; move one of them and
    // this has to follow. The "100" is only a starting text.
    return B::Label(B::Widget(s, r, "Value", kRight, kCentre, {-143, 0}, {120, 64}), "display",
                    44, B::GOLD_TEXT, TextAnchor::MiddleCenter, "100");
  };
  settings.m_musicTxt = volume("MusicVolume", "Music", 90, "MusicDown", "MusicUp");
  settings.m_sfxTxt = volume("SfxVolume", "Effects", 0, "SfxDown", "SfxUp");
  GameObject* fs = row("Fullscreen", "Fullscreen", -90);
  UiButton* toggle = B::TextButton(s, fs, "Toggle", kRight, {-110, 0}, {180, 64}, "OFF", 40);
  toggle->AddCall(&settings, "ToggleFullscreen");
  // Relies on TextButton making the caption the button's first child, as MainButtons does for
  // Start.
  settings.m_fullscreenTxt = toggle->gameObject()->transform().GetChild(0)->gameObject()->GetComponent<UiText>();
  Back(s, p, menu);
  menu.m_settingsScreen = p;
}

}  // namespace

LoadingScreen* MenuScene::AddLoadingScreen(Scene& s, GameObject* root) {
  // Called here as well as in Build because level scenes add this panel on their own. Pictures
  // already in the atlas are skipped, so a second call paints nothing again. The result is the
  // number of worlds, or 0 without a table.
  const int worlds = WorldPictures::RegisterAll();
  GameObject* p = B::Stretched(s, root, "LoadingScreen");
  B::Shade(p, 0.94f);
  GameObject* frame = B::Widget(s, p, "Frame", kCentre, kCentre, {0, 60}, {560, 360});
  B::Picture(frame, HudPictures::PANEL);
  GameObject* pic = B::Widget(s, frame, "Picture", kCentre, kCentre, {0, 0}, {512, 320});
  UiImage* image = pic->AddComponent<UiImage>();
  GameObject* caption = B::Widget(s, p, "Caption", kCentre, kCentre, {0, -200}, {600, 110});
  UiText* text = B::Label(caption, "display", 96, B::GOLD_TEXT, TextAnchor::MiddleCenter,
                          LOADING_CAPTION);
  auto* loading = p->AddComponent<LoadingScreen>();
  loading->m_image = image;
  loading->m_text = text;
  // Sprites are collected in world order, and a world without one is passed over. The pointers
  // refer to sprites held by the atlas; the loading screen does not own them.
  for (int w = 1; w <= worlds; ++w)
    if (const Sprite* sprite = SpriteAtlas::Get().Find(WorldPictures::Name(w)))
      loading->m_sprites.push_back(sprite);
  // Gives the image a picture from the start; without a worlds table the list is empty and none is
  // set.
  if (!loading->m_sprites.empty()) image->sprite = loading->m_sprites.front();
  // Closed only after its fields are filled; the caller gets the component and can reach the panel
  // through it.
  p->SetActive(false);
  return loading;
}

void MenuScene::Build(Scene& s) {
  // A level left behind may have slowed or stopped time.
  Time::SetTimeScale(1);
  // Both sets of pictures are registered before any widget is made, since the widgets refer to
  // them by name.
  LevelHud::RegisterPictures();
  WorldPictures::RegisterAll();
  Backdrop(s);

  GameObject* root = s.CreateObject("Canvas");
  root->AddComponent<Canvas>();
  // Both components must exist before the panels: the helpers bind buttons to them and store
  // widgets in their fields.
  MainMenu* menu = root->AddComponent<MainMenu>();
  GameSettings* settings = root->AddComponent<GameSettings>();

  B::Label(B::Widget(s, root, "Title", kTop, kTop, {0, -18}, {1000, 150}), "display", 150,
           B::GOLD_TEXT, TextAnchor::MiddleCenter, "TOMBSWEEP");
  GameObject* gold = B::Widget(s, root, "Gold", kTopLeft, kTopLeft, {28, -28}, {260, 60});
  B::Picture(B::Widget(s, gold, "Coin", kLeft, kLeft, {0, 0}, {54, 54}), HudPictures::COIN);
  menu->m_goldTxt = B::Label(B::Widget(s, gold, "Amount", kLeft, kLeft, {66, 0}, {200, 60}),
                             "display", 56, B::GOLD_TEXT, TextAnchor::MiddleLeft, "0");

  MainButtons(s, root, *menu);
  WorldSelect(s, root, *menu);
  Instructions(s, root, *menu);
  Credits(s, root, *menu);
  Settings(s, root, *menu, *settings);
  // MainMenu keeps the panel's object, like those of the other screens, rather than the
  // LoadingScreen component.
  menu->m_loadingScreen = AddLoadingScreen(s, root)->gameObject();
}

}  // namespace ts
