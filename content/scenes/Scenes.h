#pragma once
// The four scenes of the game, built by code and registered with the scene manager under their
// EScene numbers: the main menu and the tutorial, maze and boss-fight levels; and the
// stand-alone rolling-ball scene after them.
namespace ts {

class Scene;

class Scenes {
 public:
  // Registers the builders of scenes 0 to 4 (again, if already registered).
  static void RegisterAll();

  static void BuildMainMenu(Scene& scene);
  static void BuildTutorial(Scene& scene);
  static void BuildMaze(Scene& scene);
  static void BuildBossFight(Scene& scene);

  // Names used on the command line and in reports, by scene number; empty for other numbers.
  static const char* ShortName(int index);
  // The scene number for a short name, or -1.
  static int IndexOf(const char* shortName);
};

}  // namespace ts
