#pragma once
// How the program runs the game: chosen on the command line, or set directly by tests.
#include <cstdint>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>

namespace ts {

struct GameOptions {
  bool headless = false;
  std::optional<long long> frames;  // stop after this many frames (none: until quit)
  double dt = 1.0 / 60.0;           // frame time of headless runs, in seconds
  std::optional<uint64_t> seed;     // seeds the shared random source before the first scene
  std::string dataDir;              // empty: the user's data directory
  bool noSave = false;              // play on a fresh store in memory; no data directory is used
  std::string scene;                // "menu", "tutorial", "maze", "boss"; empty: from the level
  std::optional<int> level;         // 1..50, written as the saved level before the first scene
  std::string inputFile;            // scripted input timeline
  std::string reportFile;           // JSON report at exit; "-" for the standard output
  bool autoplay = false;            // a bot plays the level through the input layer
  bool touch = false;               // show the on-screen touch controls, as on a touch screen
  bool sound = false;               // open the sound output also in a headless run
  std::string ads = "player";       // rewarded videos: player, finish, skip, fail or never
  std::string screenshotFile;       // PNG of the last frame drawn; needs a window
  int windowWidth = 1280;           // size of the window's drawing surface, in pixels
  int windowHeight = 720;
  bool vsync = true;                // wait for the display; off also drops the 60 fps pacing
  std::string frameLogFile;         // one line of timings per frame of a windowed run
  int lodLevel = -1;                // draw every model at this level of detail; -1: by size
  std::ostream* out = &std::cout;
  std::ostream* err = &std::cerr;
};

}  // namespace ts
