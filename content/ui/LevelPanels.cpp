/*
 * Builds the panels that a level shows when it ends or changes scene, and connects their buttons.
 * Create adds each panel under the canvas root and stores it in the CanvasManager, which can then
 * open it; the order of creation decides which panel is drawn over which. Wire comes afterwards
 * and looks the buttons up by path, so they hang directly under their panel and not under its
 * card. The store and the loading screen are built by their own classes and only placed in order
 * here.
 */
#include "content/ui/LevelPanels.h"

#include "content/menu/MenuScene.h"
#include "content/store/StorePanel.h"
#include "content/ui/HudPictures.h"
#include "content/ui/UiBuild.h"
#include "game/CanvasManager.h"
#include "game/GameManager.h"
#include "game/RewardedAdsButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "ui/LoadingScreen.h"

namespace ts {

namespace {

using B = UiBuild;
constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kTopLeft{0, 1};

// A closed full-screen panel with a shade and a framed card in the middle holding a title.
GameObject* Panel(Scene& s, GameObject* root, const char* name, Vec2 cardSize, const char* title,
                  Color titleColor) {
  // Callers add their widgets to the returned panel, not to the card, so those positions count
  // from the screen's centre, while the card itself sits 20 pixels higher.
  GameObject* panel = B::Stretched(s, root, name);
  B::Shade(panel, 0.55f);
  GameObject* card = B::Widget(s, panel, "Card", kCentre, kCentre, {0, 20}, cardSize);
  B::Picture(card, HudPictures::PANEL);
  B::Label(B::Widget(s, card, "Title", kTop, kTop, {0, -22}, {cardSize.x - 40, 110}), "display",
           110, titleColor, TextAnchor::MiddleCenter, title);
  // Closed before the caller adds the rest; the children added later belong to an inactive panel.
  panel->SetActive(false);
  return panel;
}

// A small caption under a button ("restart for", "free").
void Note(Scene& s, GameObject* button, const char* text) {
  // Anchored to the button's bottom centre with its own top as pivot, so it hangs 6 pixels below
  // the button and moves with it.
  B::Label(B::Widget(s, button, "Note", {0.5f, 0}, kTop, {0, -6}, {320, 32}), "body", 22,
           B::BONE_TEXT, TextAnchor::MiddleCenter, text);
}

void GameOver(Scene& s, GameObject* root, CanvasManager& cm) {
  GameObject* p = Panel(s, root, "GameOverMenu", {720, 420}, "GAME OVER", {0.95f, 0.3f, 0.25f, 1});
  B::Label(B::Widget(s, p, "Subtitle", kCentre, kCentre, {0, 86}, {640, 40}), "body", 28,
           B::BONE_TEXT, TextAnchor::MiddleCenter, "The dead have claimed you. Try again?");
  UiButton* restart =
      B::TextButton(s, p, "RestartForGold", kCentre, {-170, -10}, {300, 86}, "RESTART", 50);
  // Hangs under the button like a note. Inside its 200 pixels the coin takes 30 to 64 and the
  // amount 72 to 192.
  GameObject* price = B::Widget(s, restart->gameObject(), "Price", {0.5f, 0}, kTop, {0, -6},
                                {200, 40});
  B::Picture(B::Widget(s, price, "Coin", {0, 0.5f}, {0, 0.5f}, {30, 0}, {34, 34}),
             HudPictures::COIN);
  // "-0" is a placeholder; the manager keeps the label so that the real price can be written in.
  cm.m_restartLevelCostTxt = B::Label(B::Widget(s, price, "Amount", {0, 0.5f}, {0, 0.5f},
                                                {72, 0}, {120, 40}),
                                      "bold", 36, B::GOLD_TEXT, TextAnchor::MiddleLeft, "-0");
  UiButton* video =
      B::TextButton(s, p, "WatchVideo", kCentre, {170, -10}, {300, 86}, "WATCH VIDEO", 44);
  Note(s, video->gameObject(), "restart for free");
  // The component sits on the button itself, and Wire has no entry for WatchVideo.
  video->gameObject()->AddComponent<RewardedAdsButton>();
  B::TextButton(s, p, "Menu", kCentre, {0, -140}, {240, 70}, "MENU", 40);
  cm.m_gameOverMenu = p;
}

void GameWon(Scene& s, GameObject* root, CanvasManager& cm) {
  GameObject* p = Panel(s, root, "GameWonMenu", {720, 420}, "LEVEL CLEARED", B::GOLD_TEXT);
  B::Label(B::Widget(s, p, "Subtitle", kCentre, kCentre, {0, 86}, {640, 40}), "body", 28,
           B::BONE_TEXT, TextAnchor::MiddleCenter, "Every tomb is rubble. On to the next one!");
  B::TextButton(s, p, "Next", kCentre, {0, 0}, {380, 92}, "NEXT LEVEL", 48);
  B::TextButton(s, p, "Store", kCentre, {-130, -124}, {220, 74}, "STORE", 42);
  B::TextButton(s, p, "Menu", kCentre, {130, -124}, {220, 74}, "MENU", 42);
  cm.m_gameWonMenu = p;
}

// Has no card and no button, just a darker shade than the other panels and the text.
void EndGame(Scene& s, GameObject* root, CanvasManager& cm) {
  GameObject* p = B::Stretched(s, root, "EndGameMenu");
  B::Shade(p, 0.82f);
  // On the 720-high reference canvas the text's top starts 1077 - 720 = 357 pixels below the lower
  // edge, out of sight. It has to climb 1077 + 620 = 1697 pixels to leave at the top. The width of
  // 1232 leaves 24 on both sides of 1280.
  GameObject* text = B::Widget(s, p, "ClosingText", kTopLeft, kTopLeft, {24, -1077}, {1232, 620});
  UiText* t = B::Label(text, "bold", 40, B::BONE_TEXT, TextAnchor::UpperCenter,
                       LevelPanels::CLOSING_TEXT);
  t->wrap = true;
  cm.m_endGameText = t;
  p->SetActive(false);
  cm.m_endGameMenu = p;
}

// The same loading panel as the menu's: a world's picture and "Loading" with the dots.
void Loading(Scene& s, GameObject* root, CanvasManager& cm) {
  cm.m_loadingScreen = MenuScene::AddLoadingScreen(s, root)->gameObject();
}

}  // namespace

// The store comes after the level-cleared panel, whose Store button opens it, so it is drawn on
// top.
void LevelPanels::Create(Scene& s, GameObject* root, CanvasManager& cm) {
  GameOver(s, root, cm);
  GameWon(s, root, cm);
  StorePanel::Create(s, root, cm);
  EndGame(s, root, cm);
  Loading(s, root, cm);  // last: drawn over the panel whose button started the change
}

// Call after Create. Without a Canvas beside the manager nothing is wired, the store included.
void LevelPanels::Wire(CanvasManager& cm, GameManager& gm) {
  Canvas* canvas = cm.GetComponent<Canvas>();
  if (!canvas) return;
  // Takes the target as a parameter because the Store button calls the CanvasManager while the
  // others call the GameManager. A path or button that is not found is skipped without a message.
  auto wire = [&](const char* path, Component* target, const char* operation) {
    if (GameObject* g = canvas->Find(path))
      if (UiButton* b = g->GetComponent<UiButton>()) b->AddCall(target, operation);
  };
  wire("GameOverMenu/RestartForGold", &gm, "RestartLevelForGold");
  wire("GameOverMenu/Menu", &gm, "WinGame");
  wire("GameWonMenu/Next", &gm, "LoadNextLevel");
  wire("GameWonMenu/Store", &cm, "OpenStoreMenu");
  wire("GameWonMenu/Menu", &gm, "WinGame");
  StorePanel::Wire(cm);
}

}  // namespace ts
