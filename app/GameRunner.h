#pragma once
// The frame loop of the program, callable in-process (tests run whole games through it).
#include <string>

#include "app/GameOptions.h"

namespace ts {

// Checks the options (no store is touched before they pass), opens the preference store, loads
// the first scene and calls Engine::Frame once per iteration until the frame count is reached or
// a quit is requested; writes the report if asked. Returns 0, 2 for bad options, 1 when the
// report could not be written.
int RunGame(const GameOptions& options);

// The first problem with the options, or empty when they are usable. Does not read files.
std::string CheckGameOptions(const GameOptions& options);

// The scene number the run starts in: --scene if given, else the level's scene (a multiple of
// 10 is a boss fight, any other level a maze), else the main menu.
int FirstScene(const GameOptions& options);

}  // namespace ts
