#pragma once
// The whole command line of `tombsweep`: the game options, or the `prefs` command.
//
//   tombsweep [--headless] [--frames N] [--dt SECONDS] [--seed S] [--data-dir DIR]
//             [--scene menu|tutorial|maze|boss] [--level L] [--input FILE] [--report FILE|-]
//             [--window WIDTHxHEIGHT] [--screenshot FILE.png] [--autoplay] [--no-save]
//   tombsweep prefs list [--json] | get KEY | set KEY VALUE [--int|--string] | unset KEY | reset
//   tombsweep maze [--level L | --rows R --columns C] [--algorithm NAME|0-4]
//                  [--seed S | --full-random] [--json]          (see MazeCommand.h)
//   tombsweep --version | --help
//
// --data-dir is accepted anywhere, also after the words of `prefs`. Exit codes: 0 success,
// 1 a failed store or report or a faulty data table, 2 a bad command line (one message, nothing
// written).
#include <ostream>
#include <string>
#include <vector>

namespace ts {

class CommandLine {
 public:
  static constexpr const char* VERSION = "0.1.0";

  // Check reads the words as Run does and stops before anything is run or read from disk: the
  // `prefs` command edits the store in memory (Prefs before Open), `maze` builds nothing and the
  // game options are checked but no table is loaded and no game starts. It returns the exit code
  // Run would give for a bad command line, help or --version, and 0 when Run would go on.
  enum class Mode { Run, Check };

  // `args` are the words after the program name.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 Mode mode = Mode::Run);
};

}  // namespace ts
