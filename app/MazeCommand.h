#pragma once
// `tombsweep maze`: builds a maze the way the maze scene does (headless, with its templates,
// dressing and navigation mesh) and prints it.
//
//   tombsweep maze [--level L | --rows R --columns C [--knock-outs N]]
//                  [--algorithm NAME|0-4] [--seed S | --full-random] [--json]
//
// --level sizes the maze as that level does (default level 1); --rows and --columns (1 to 100
// each, given together) size it directly, knocking out N interior walls (default 0).
// --seed S builds with FullRandom off and RandomSeed S, so the maze is the one a level gets with
// that seed; --full-random builds with FullRandom on; with neither, the maze scene's setting
// holds. A full-random build starts the random source from a fresh seed and prints it, so
// `--seed` with that number builds the same maze again.
//
// Prints an ASCII drawing of the walls that stand after the knock-outs, with "()" on the tombs'
// cells, and a summary line; or with --json one object (see Describe). Exit codes: 0 built, 1 the
// build failed, 2 a bad command line (one message, nothing built).
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ts {

class MazeSpawner;

class MazeCommand {
 public:
  // `args` are the words after "maze".
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  // Reads the words as Run does and builds nothing: 2 with Run's message for a bad command
  // line, else 0 (help printed when asked).
  static int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

  // The JSON object (one line) describing the maze `spawner` built: size, algorithm, seed (the
  // given one, else RandomSeed when FullRandom is off, else null), cell geometry, the generator's
  // cells, the tombs, the build's counts and the navigation over its object's NavMeshSurface:
  // {"polygons", "reachableCells"}, the cells whose centre has a complete path from cell (0, 0).
  // Paths are as long as an agent's may be (the navigation's limit of 1024 polygons), so on very
  // large grids (beyond about 30 x 30) far cells can count as unreachable.
  // "null" when the spawner has built nothing.
  static std::string Describe(const MazeSpawner& spawner,
                              std::optional<int64_t> seed = std::nullopt);
};

}  // namespace ts
