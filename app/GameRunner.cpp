/*
 * Checks the game options, picks the first scene and takes one GameSession through its stages.
 * CheckGameOptions and FirstScene give the same answers without starting a run, through the
 * helpers RunGame itself uses. The --scene name is resolved once per call and passed along as an
 * optional number.
 */
#include "app/GameRunner.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "content/scenes/Scenes.h"
#include "game/EScene.h"
#include "game/GameManager.h"

namespace ts {

namespace {

constexpr double kMaxDt = 1.0;
constexpr int kMinWindowSide = 16;
constexpr int kMaxWindowSide = 8192;

// The scene number of --scene, or none when it names no scene (or is not given).
std::optional<int> SceneNamed(const std::string& name) {
  if (name.empty()) return std::nullopt;
  const int index = Scenes::IndexOf(name.c_str());
  return index < 0 ? std::nullopt : std::optional<int>(index);
}

int FirstSceneOf(const GameOptions& o, std::optional<int> named) {
  // A named scene wins over the level's own: --level 20 alone starts the boss fight, since 20 % 10
  // is 0, while --level 20 --scene maze starts the maze.
  if (named) return *named;
  if (o.level) return static_cast<int>(*o.level % 10 == 0 ? EScene::BossFight : EScene::Maze);
  return static_cast<int>(EScene::MainMenu);
}

std::string Check(const GameOptions& o, std::optional<int> named) {
  if (o.frames && *o.frames < 0)
    return "--frames must be 0 or more (got " + std::to_string(*o.frames) + ")";
  // NaN needs the isfinite test, because both comparisons after it are false for NaN and would let
  // it pass.
  if (!std::isfinite(o.dt) || o.dt <= 0 || o.dt > kMaxDt)
    return "--dt must be a number of seconds above 0 and at most 1 (got " + std::to_string(o.dt) +
           ")";
  if (o.level && (*o.level < 1 || *o.level > GameManager::FINAL_LEVEL))
    return "--level must be from 1 to " + std::to_string(GameManager::FINAL_LEVEL) + " (got " +
           std::to_string(*o.level) + ")";
  if (!o.scene.empty() && !named)
    return "--scene must be menu, tutorial, maze, boss or ball (got \"" + o.scene + "\")";
  // Headless runs are checked too, since they lay out the camera for this size.
  if (o.windowWidth < kMinWindowSide || o.windowWidth > kMaxWindowSide ||
      o.windowHeight < kMinWindowSide || o.windowHeight > kMaxWindowSide)
    return "--window must be from " + std::to_string(kMinWindowSide) + "x" +
           std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide) + "x" +
           std::to_string(kMaxWindowSide) + " pixels (got " + std::to_string(o.windowWidth) + "x" +
           std::to_string(o.windowHeight) + ")";
  if (!o.screenshotFile.empty() && o.headless)
    return "--screenshot needs a window: a headless run draws nothing (leave out --headless)";
  return {};
}

}  // namespace

std::string CheckGameOptions(const GameOptions& o) {
  return Check(o, SceneNamed(o.scene));
}

int FirstScene(const GameOptions& o) {
  return FirstSceneOf(o, SceneNamed(o.scene));
}

int RunGame(const GameOptions& o) {
  // Everything from the outside is checked before the store is opened or written; the scene
  // name is read once, here.
  const std::optional<int> named = SceneNamed(o.scene);
  if (std::string problem = Check(o, named); !problem.empty()) {
    *o.err << "tombsweep: " << problem << "\n";
    return 2;
  }
  GameSession session(o, FirstSceneOf(o, named));
  // The order matters: files are checked before the store is opened, and StartEngine depends on
  // whether OpenWindow got a window and built the scene. A stage that returns a value ends the run
  // with that exit code, without Finish.
  if (auto stop = session.CheckInputsAndOutputs()) return *stop;
  if (auto stop = session.OpenStore()) return *stop;
  if (auto stop = session.OpenWindow()) return *stop;
  session.StartEngine();
  session.RunFrames();
  return session.Finish();
}

}  // namespace ts
