#pragma once
// The main menu scene's content, on the canvas "Canvas" (which carries MainMenu and
// GameSettings):
//   Title, Gold (Gold/Amount)  the game's name and the saved gold, over every panel
//   MainMenu        Start (caption "Start Game" / "Continue Game"), Worlds, Instructions,
//                   Credits, Settings, Quit (desktop only)
//   WorldSelect     World1 … World5 (each world's picture and name; hidden beyond "MaxWorld"),
//                   Back
//   Instructions    how to play, Back
//   Credits         the team, the libraries and fonts with their licences and home-page links
//                   (Credits/Links/<Name>), Back
//   Settings        MusicVolume/Down|Up, SfxVolume/Down|Up, Fullscreen/Toggle, Back
//   LoadingScreen   a world's picture and "Loading" with the dots
// Behind it all a small maze of the current world turns slowly under the moon, with a few idle
// zombies standing in it.
namespace ts {

class Scene;
class GameObject;
class LoadingScreen;

class MenuScene {
 public:
  static constexpr const char* START_CAPTION = "Start Game";
  static constexpr const char* LOADING_CAPTION = "Loading";

  static void Build(Scene& scene);
  // A loading panel (LoadingScreen, closed) under the canvas object `root`, showing the world
  // pictures; the level scenes use the same.
  static LoadingScreen* AddLoadingScreen(Scene& scene, GameObject* root);
};

}  // namespace ts
