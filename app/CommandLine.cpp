/*
 * Turns the words after the program name into a preference command, a maze command or a game run,
 * and returns the process exit code. The data directory is taken out first, so that the first word
 * left picks the subcommand; with no subcommand, CLI11 fills a GameOptions, and the options kept
 * as text are parsed by hand before RunGame gets them. Check mode shares this path and leaves it
 * before a data directory is opened, a table loaded or a game started.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <optional>

#include "app/GameOptions.h"
#include "app/GameRunner.h"
#include "app/MazeCommand.h"
#include "app/PrefsCommand.h"
#include "content/boss/BossesConfigReader.h"
#include "content/enemies/ZombiesConfigReader.h"
#include "content/maze/WorldsTable.h"
#include "content/store/StoreTable.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/store/DataDirLock.h"
#include "platform/store/Prefs.h"

namespace ts {

namespace {

constexpr int kUsage = 2;

// Takes every "--data-dir DIR" / "--data-dir=DIR" out of `args` (before a "--" word, which
// ends the options of `prefs set`). False with `error` set when the value is missing.
bool ExtractDataDir(std::vector<std::string>& args, std::string& dir, std::string& error) {
  // The words kept are gathered apart and replace `args` only on success, so a failed call leaves
  // `args` as it was.
  std::vector<std::string> rest;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The "--" itself falls through to `rest`, and so does every word after it, even one spelled
    // --data-dir.
    if (!optionsEnded && a == "--") optionsEnded = true;
    if (!optionsEnded && a == "--data-dir") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--data-dir needs a directory";
        return false;
      }
      // The increment steps over the value so it is not kept as a word; when the option is
      // repeated, the last directory wins.
      dir = args[++i];
      continue;
    }
    if (!optionsEnded && a.rfind("--data-dir=", 0) == 0) {
      dir = a.substr(11);
      if (dir.empty()) {
        error = "--data-dir needs a directory";
        return false;
      }
      continue;
    }
    rest.push_back(a);
  }
  args = std::move(rest);
  return true;
}

// "1280x720" → 1280, 720. Only digits around one 'x'; the range is checked with the options.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  // At most five digits may stand on either side, which keeps std::stoi below from overflowing: in
  // "1280x720" x is 4 and the size minus x is 4, within the limits of 5 and 6. An empty side is
  // refused here as well.
  if (x == std::string::npos || x == 0 || x + 1 >= text.size() || x > 5 || text.size() - x > 6)
    return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (i != x && (text[i] < '0' || text[i] > '9')) return false;
  width = std::stoi(text.substr(0, x));
  height = std::stoi(text.substr(x + 1));
  return true;
}

int RunPrefs(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
             std::ostream& err) {
  std::string dir = dataDir.empty() ? Prefs::DefaultDataDir() : dataDir;
  if (dir.empty() || !Prefs::Open(dir)) {
    err << "tombsweep: cannot open the preference store"
        << (dir.empty() ? std::string(" (no data directory)") : " in " + dir) << "\n";
    return 1;
  }
  int code = RunPrefsCommand(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
  Prefs::Close();
  // The store takes the change safely while a game runs, but that game saves its own state
  // over it at its next save.
  const bool edits = args.size() > 1 && (args[1] == "set" || args[1] == "unset" || args[1] == "reset");
  if (code == 0 && edits) {
    // HolderOf gives 0 when there is nothing to note; a positive value is printed as the process
    // number and a negative one leaves it out. The note does not change the exit code.
    if (const long holder = DataDirLock::HolderOf(dir); holder != 0)
      err << "tombsweep: note: a game is running on " << dir
          << (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string())
          << "; it may write over this change when it next saves\n";
  }
  return code;
}

}  // namespace

int CommandLine::Run(const std::vector<std::string>& argsIn, std::ostream& out, std::ostream& err,
                     Mode mode) {
  std::vector<std::string> args = argsIn;
  std::string dataDir, error;
  if (!ExtractDataDir(args, dataDir, error)) {
    err << "tombsweep: " << error << "\n";
    return kUsage;
  }
  if (!args.empty() && args[0] == "prefs") {
    if (mode == Mode::Check)
      return RunPrefsCommand(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    return RunPrefs(args, dataDir, out, err);
  }
  if (!args.empty() && args[0] == "maze") {
    // The data directory is not passed on: a --data-dir given with `maze` has been taken out and
    // has no effect.
    const std::vector<std::string> words(args.begin() + 1, args.end());
    return mode == Mode::Check ? MazeCommand::Check(words, out, err)
                               : MazeCommand::Run(words, out, err);
  }

  CLI::App app{"Tombsweep: clear the mazes of zombies and tombs.", "tombsweep"};
  GameOptions o;
  o.out = &out;
  o.err = &err;
  o.dataDir = dataDir;
  // These plain variables cannot tell "not given" from 0, so they reach the optional fields only
  // after the options' counts are checked.
  long long frames = 0;
  uint64_t seed = 0;
  int level = 0;
  std::string dtText;
  bool version = false;
  app.add_flag("--headless", o.headless, "run without a window");
  auto* framesOpt = app.add_option("--frames", frames, "stop after N frames");
  app.add_option("--dt", dtText, "frame time of a headless run in seconds (default 1/60)");
  auto* seedOpt = app.add_option("--seed", seed, "seed of the random source");
  // ExtractDataDir has already taken this option out of the words; declaring it here lists it in
  // the help.
  app.add_option("--data-dir", o.dataDir, "directory of the preference store");
  app.add_flag("--no-save", o.noSave, "play from a fresh store that is never saved");
  app.add_option("--scene", o.scene, "first scene: menu, tutorial, maze, boss or ball");
  auto* levelOpt = app.add_option("--level", level, "level to play, 1 to 50");
  app.add_option("--input", o.inputFile, "scripted input timeline");
  app.add_option("--report", o.reportFile, "JSON report at exit (- for standard output)");
  app.add_flag("--autoplay", o.autoplay, "a bot plays the level through the input layer");
  app.add_flag("--touch", o.touch, "show the on-screen touch controls, as on a touch screen");
  app.add_flag("--sound", o.sound, "play sound also in a headless run");
  app.add_option("--ads", o.ads,
                 "rewarded videos: player (the default), or a fixed outcome for tests: finish, "
                 "skip, fail or never (never ready)");
  std::string windowText;
  app.add_option("--screenshot", o.screenshotFile, "write the last frame drawn to a PNG file");
  app.add_option("--window", windowText, "window size WIDTHxHEIGHT in pixels (default 1280x720)");
  std::string vsyncText;
  app.add_option("--vsync", vsyncText, "on (the default) or off: wait for the display's refresh");
  app.add_option("--frame-log", o.frameLogFile,
                 "write one line of timings per frame of a windowed run to a file");
  std::string lodText;
  app.add_option("--lod", lodText, "auto (the default), or 0, 1 or 2: draw every model at that "
                                   "level of detail");
  app.add_flag("--version", version, "print the version");
  app.footer(
      "Subcommands: tombsweep prefs list [--json] | get KEY | set KEY VALUE "
      "[--int|--string] | unset KEY | reset\n"
      "             tombsweep maze [--level L | --rows R --columns C] [--algorithm NAME|0-4] "
      "[--seed S | --full-random] [--json]");

  // CLI11 wants the words in reverse order when given a vector.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help would
  // end as a usage error.
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "tombsweep: " << e.what() << "\n";
    return kUsage;
  }
  // Answered after the parse but before the values are checked: an unknown option beside --version
  // is an error, while "--version --dt x" still prints the version.
  if (version) {
    out << "tombsweep " << VERSION << "\n";
    return 0;
  }
  if (!dtText.empty()) {
    // Parsed here so that "nan", "inf" and trailing junk are refused with one message.
    try {
      size_t used = 0;
      // std::stod stops at the first character it cannot use: for "0.02s" it reads 4 of 5
      // characters, and the throw below sends that case to the same message as its own failures.
      o.dt = std::stod(dtText, &used);
      if (used != dtText.size()) throw std::invalid_argument("junk");
    } catch (const std::exception&) {
      err << "tombsweep: --dt must be a number of seconds (got \"" << dtText << "\")\n";
      return kUsage;
    }
  }
  if (!windowText.empty() && !ParseWindowSize(windowText, o.windowWidth, o.windowHeight)) {
    err << "tombsweep: --window must be WIDTHxHEIGHT in pixels, for example 1280x720 (got \""
        << windowText << "\")\n";
    return kUsage;
  }
  if (vsyncText == "off") {
    o.vsync = false;
  } else if (!vsyncText.empty() && vsyncText != "on") {
    err << "tombsweep: --vsync must be on or off (got \"" << vsyncText << "\")\n";
    return kUsage;
  }
  if (lodText == "0" || lodText == "1" || lodText == "2") {
    // The character's distance from '0' is the level, so "2" gives 2; "auto" or no option leaves
    // the field at -1.
    o.lodLevel = lodText[0] - '0';
  } else if (!lodText.empty() && lodText != "auto") {
    err << "tombsweep: --lod must be auto, 0, 1 or 2 (got \"" << lodText << "\")\n";
    return kUsage;
  }
  if (!LocalAdsService::ParseMode(o.ads)) {
    err << "tombsweep: --ads must be player, finish, skip, fail or never (got \"" << o.ads
        << "\")\n";
    return kUsage;
  }
  // A count above zero means the option was given, so --seed 0 sets seed 0 while no --seed leaves
  // the field empty, and --frames 0 ends the run before its first frame.
  if (framesOpt->count()) o.frames = frames;
  if (seedOpt->count()) o.seed = seed;
  if (levelOpt->count()) o.level = level;
  if (mode == Mode::Check) {
    if (std::string problem = CheckGameOptions(o); !problem.empty()) {
      err << "tombsweep: " << problem << "\n";
      return kUsage;
    }
    return 0;
  }
  // A faulty data table stops the game before it starts, with the table's message.
  if (std::string tableError; !WorldsTable::Default(&tableError) ||
                              !ZombiesConfigReader::Default(&tableError) ||
                              !BossesConfigReader::Default(&tableError) ||
                              !StoreTable::Default(&tableError)) {
    // The || chain stops at the first table that fails, so the message is that table's.
    err << "tombsweep: " << tableError << "\n";
    return 1;
  }
  return RunGame(o);
}

}  // namespace ts
