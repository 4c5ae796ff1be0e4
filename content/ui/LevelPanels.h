#pragma once
// The panels a level opens over the play field when it ends, built closed:
//   GameOverMenu   "GAME OVER": RestartForGold (with the price), WatchVideo (a rewarded video
//                  restarts for free), Menu
//   GameWonMenu    "LEVEL CLEARED": Next, Store, Menu
//   EndGameMenu    the closing text scrolling up; any tap after it returns to the menu
//   LoadingScreen  shown while the next scene loads
// and the store with its weapon popup (StorePanel). Stable object paths under the canvas, for
// tests and bots: GameOverMenu/RestartForGold, GameOverMenu/WatchVideo, GameOverMenu/Menu,
// GameWonMenu/Next, GameWonMenu/Store, GameWonMenu/Menu, EndGameMenu.
namespace ts {

class CanvasManager;
class GameManager;
class GameObject;
class Scene;

class LevelPanels {
 public:
  static constexpr const char* CLOSING_TEXT =
      "THE LAST GRAVE FALLS QUIET\n\n"
      "Fifty levels of mud, moss and moonlight lie behind you. Every tomb is rubble, every "
      "shambler is still, and the night belongs to the living again.\n\n"
      "The soldier wipes his boots, counts his gold and walks home as the sun comes up over "
      "the graveyard.\n\n"
      "Thank you for playing Tombsweep!";

  // Adds the panels under the canvas object `root` and hands them to the HUD.
  static void Create(Scene& scene, GameObject* root, CanvasManager& cm);
  // Wires the panels' buttons to the level controller's scene changes and the HUD.
  static void Wire(CanvasManager& cm, GameManager& gm);
};

}  // namespace ts
