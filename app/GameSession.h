#pragma once
// One run of the game, in the steps RunGame takes: check what the run will write, open the
// store, open the window, start the engine with the first scene, run the frames, and finish
// (screenshot, report, shutdown). Each step that can stop the run returns the exit code to stop
// with; none to go on.
#include <memory>
#include <optional>

#include "app/GameOptions.h"

namespace ts {

class GameSession {
 public:
  // `options` must have passed CheckGameOptions; `firstScene` is the scene number it names.
  GameSession(const GameOptions& options, int firstScene);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The report and screenshot files must be writable and the input timeline readable (2 if not).
  std::optional<int> CheckInputsAndOutputs();
  // The preference store, in a data directory this run holds alone; a windowed game that cannot
  // save does not start (1).
  std::optional<int> OpenStore();
  // The window, unless the run is headless or no display can be opened; a screenshot without a
  // window stops the run (1). A windowed run starts making its sounds and glyphs first, on
  // worker threads, while the window opens.
  std::optional<int> OpenWindow();
  // The engine, the sound output, the sounds, templates and scenes, the frame services and the
  // first scene.
  void StartEngine();
  // Frames until the frame count is reached, a quit is requested or the run is interrupted.
  void RunFrames();
  // Writes the screenshot and the report, takes the services down; the exit code.
  int Finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ts
