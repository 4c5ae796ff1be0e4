/*
 * Turns the command's words into a maze request, builds that maze in the real engine and prints it
 * as a drawing or as JSON. Check and Run read the words through the same Parse, so both accept and
 * refuse the same command lines. Run loads a scene holding the maze object, overwrites the
 * spawner's settings, spawns the maze and then builds its navigation mesh, in that order. Describe
 * and StandingMaze only read the finished spawner, which belongs to the scene, so the closing
 * engine reset has to come after the printing.
 */
#include "app/MazeCommand.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "content/maze/MazeObject.h"
#include "content/templates/Templates.h"
#include "enemies/Spawner.h"
#include "game/GameManager.h"
#include "maze/BasicMazeGenerator.h"
#include "maze/MazeAscii.h"
#include "maze/MazeCell.h"
#include "maze/MazeSize.h"
#include "maze/MazeSpawner.h"
#include "maze/RecursiveMazeGenerator.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSurface.h"

namespace ts {

using nlohmann::json;

namespace {

constexpr int kUsage = 2;
// The scene number the command builds its maze in; no game scene uses it.
constexpr int kMazeCommandScene = 90;

// What Parse hands to Run. After a successful parse without help, either `level` is set or both
// `rows` and `columns` are; `knockOuts` is nonzero only with a direct size, and `seed` is never
// set together with `fullRandom`.
struct MazeRequest {
  std::optional<int> level;
  std::optional<int> rows, columns;
  int knockOuts = 0;
  std::optional<MazeGenerationAlgorithm> algorithm;
  std::optional<int> seed;
  bool fullRandom = false;
  bool asJson = false;
};

// A whole number in [min, max], or a message naming the option.
std::optional<int> ParseInt(const std::string& option, const std::string& text, long long min,
                            long long max, std::string& error) {
  // Read wider than int so that a value just outside int still gets the range message: 3000000000
  // for --seed parses here and then fails the bounds check.
  long long v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // The whole text has to be consumed: "12x" stops at the x and is refused, as are a leading space
  // or plus sign, which from_chars does not skip.
  if (text.empty() || ec != std::errc() || ptr != end) {
    error = option + " must be a whole number (got \"" + text + "\")";
    return std::nullopt;
  }
  if (v < min || v > max) {
    error = option + " must be from " + std::to_string(min) + " to " + std::to_string(max) +
            " (got " + text + ")";
    return std::nullopt;
  }
  // The narrowing loses nothing as long as the caller's bounds fit an int.
  return static_cast<int>(v);
}

// Reads the words into `r`; false with one message in `error`.
bool Parse(const std::vector<std::string>& args, MazeRequest& r, std::string& error, bool& help,
           std::string& helpText) {
  CLI::App app{"Builds a maze as the maze scene does and prints it.", "tombsweep maze"};
  // Values are taken as text and converted below, so that a bad number gets ParseInt's message
  // with the option's name and range.
  std::string level, rows, columns, knockOuts, algorithm, seed;
  auto* levelOpt = app.add_option("--level", level, "size the maze as this level (1 to 50)");
  auto* rowsOpt = app.add_option("--rows", rows, "rows (1 to 100), with --columns");
  auto* columnsOpt = app.add_option("--columns", columns, "columns (1 to 100), with --rows");
  auto* knockOpt =
      app.add_option("--knock-outs", knockOuts, "interior walls to knock out with --rows");
  auto* algorithmOpt =
      app.add_option("--algorithm", algorithm,
                     "PureRecursive, RecursiveTree, RandomTree, OldestTree, RecursiveDivision "
                     "or 0-4");
  auto* seedOpt = app.add_option("--seed", seed, "build with FullRandom off and this RandomSeed");
  app.add_flag("--full-random", r.fullRandom, "build with FullRandom on");
  app.add_flag("--json", r.asJson, "print one JSON object");
  // CLI11 takes a vector of arguments last word first and consumes it from the back, hence the
  // reversed copy.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // Help counts as success but skips the checks and defaults below, so a caller must look at
    // `help` before it uses the request.
    help = true;
    helpText = app.help();
    return true;
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return false;
  }

  const int maxLevel = GameManager::FINAL_LEVEL;
  if (levelOpt->count()) {
    if (rowsOpt->count() || columnsOpt->count()) {
      error = "--level and --rows/--columns cannot be used together";
      return false;
    }
    // The test is whether the optional holds a value, not whether the number is nonzero; the same
    // form further down lets --seed 0 through.
    if (!(r.level = ParseInt("--level", level, 1, maxLevel, error))) return false;
    // Levels 10, 20, 30 and so on are refused even though they lie within the range.
    if (*r.level % 10 == 0) {
      error = "level " + level + " is a boss fight and has no maze";
      return false;
    }
  }
  // Past this check the two options are both present or both absent, so testing --rows alone is
  // enough below.
  if (rowsOpt->count() != columnsOpt->count()) {
    error = "--rows and --columns go together";
    return false;
  }
  if (rowsOpt->count()) {
    if (!(r.rows = ParseInt("--rows", rows, 1, MazeSpawner::kMaxSide, error))) return false;
    if (!(r.columns = ParseInt("--columns", columns, 1, MazeSpawner::kMaxSide, error)))
      return false;
  }
  if (knockOpt->count()) {
    // Relies on the rows having been parsed above; moved earlier, this would refuse every
    // --knock-outs.
    if (!r.rows) {
      error = "--knock-outs goes with --rows and --columns (a level sets its own)";
      return false;
    }
    auto n = ParseInt("--knock-outs", knockOuts, 0, 100000, error);
    if (!n) return false;
    r.knockOuts = *n;
  }
  if (algorithmOpt->count()) {
    r.algorithm = ParseMazeGenerationAlgorithm(algorithm);
    if (!r.algorithm) {
      error =
          "--algorithm must be PureRecursive, RecursiveTree, RandomTree, OldestTree, "
          "RecursiveDivision or 0-4 (got \"" +
          algorithm + "\")";
      return false;
    }
  }
  if (seedOpt->count()) {
    if (r.fullRandom) {
      error = "--seed and --full-random cannot be used together";
      return false;
    }
    if (!(r.seed = ParseInt("--seed", seed, std::numeric_limits<int>::min(),
                            std::numeric_limits<int>::max(), error)))
      return false;
  }
  // Run dereferences `rows` and `columns` whenever there is no level, so one of the two ways to
  // size the maze must be set on return.
  if (!r.level && !r.rows) r.level = 1;
  return true;
}

// A float setting as the decimal it was written as (5.8, not 5.800000190734863).
double Tidy(float v) {
  // Rounds to six decimals in double: 5.8f widens to 5.800000190734863, becomes 5800000 after
  // scaling and rounding, and divides back to 5.8.
  return std::round(static_cast<double>(v) * 1e6) / 1e6;
}

// The maze as built: the generator's walls that still stand after the knock-outs, and "()" on
// the cells that got a tomb.
std::unique_ptr<BasicMazeGenerator> StandingMaze(const MazeSpawner& spawner) {
  // The spawner must already have built a maze; Run checks this before calling.
  const BasicMazeGenerator& built = *spawner.MazeGenerator();
  // Serves only as a grid of cells to fill in by hand, so that MazeAscii can draw it.
  auto out = std::make_unique<RecursiveMazeGenerator>(built.RowCount(), built.ColumnCount());
  std::vector<Vec3> walls;
  // Without this container the list stays empty and the drawing shows no walls.
  if (GameObject* container = spawner.Container(0))
    for (Transform* t : container->transform().Children()) walls.push_back(t->Position());
  // Wall positions are compared with the Wall object's own position added to the edge midpoint;
  // with no Wall the offset is zero.
  const Vec3 offset = spawner.Wall ? spawner.Wall->transform().Position() : Vec3{};
  // Positions are sums of floats, so a wall matches within 0.01 rather than exactly.
  auto stands = [&](Vec3 p) {
    for (const Vec3& w : walls)
      if (Distance(w, p) < 0.01f) return true;
    return false;
  };
  // Walls sit half a cell from the centre: right and left along x, front and back along z. With a
  // cell width of 5.8 the right wall is looked for 2.9 along +x.
  const float hw = spawner.CellWidth / 2, hh = spawner.CellHeight / 2;
  for (int r = 0; r < built.RowCount(); ++r)
    for (int c = 0; c < built.ColumnCount(); ++c) {
      const MazeCell& from = *built.GetMazeCell(r, c);
      MazeCell& to = *out->GetMazeCell(r, c);
      const Vec3 m = spawner.CellCenter(r, c) + offset;
      to.WallRight = from.WallRight && stands(m + Vec3{hw, 0, 0});
      to.WallFront = from.WallFront && stands(m + Vec3{0, 0, hh});
      to.WallLeft = from.WallLeft && stands(m + Vec3{-hw, 0, 0});
      to.WallBack = from.WallBack && stands(m + Vec3{0, 0, -hh});
    }
  // Goals come from the tombs placed, not from the generator's own goal flags, which are not
  // copied.
  for (auto [r, c] : spawner.BuildStats().tombs) out->GetMazeCell(r, c)->IsGoal = true;
  return out;
}

// The mask keeps 31 bits, so the seed is from 0 to 2147483647 and --seed accepts it as printed.
int FreshSeed() {
  std::random_device device;
  return static_cast<int>(device() & 0x7fffffffu);
}

}  // namespace

std::string MazeCommand::Describe(const MazeSpawner& spawner, std::optional<int64_t> seed) {
  const BasicMazeGenerator* maze = spawner.MazeGenerator().get();
  if (!maze) return "null";
  const MazeBuildStats& st = spawner.BuildStats();
  json j = json::object();
  j["rows"] = maze->RowCount();
  j["columns"] = maze->ColumnCount();
  j["algorithm"] = std::string(MazeGenerationAlgorithmName(spawner.Algorithm));
  // A given seed wins, because RandomSeed does not tell how a full-random build was started.
  if (seed)
    j["seed"] = *seed;
  else if (!spawner.FullRandom)
    j["seed"] = spawner.RandomSeed;
  else
    j["seed"] = nullptr;
  j["fullRandom"] = spawner.FullRandom;
  j["cellWidth"] = Tidy(spawner.CellWidth);
  j["cellHeight"] = Tidy(spawner.CellHeight);
  j["gap"] = Tidy(spawner.Gap());
  j["numWallsToDelete"] = spawner.m_numWallsToDelete;

  json cells = json::array();
  for (int r = 0; r < maze->RowCount(); ++r)
    for (int c = 0; c < maze->ColumnCount(); ++c) {
      // These are the generator's flags, not compared with the walls still standing as
      // StandingMaze does, so a knocked-out wall can still read true here.
      const MazeCell& cell = *maze->GetMazeCell(r, c);
      cells.push_back({{"row", r},
                       {"column", c},
                       {"right", cell.WallRight},
                       {"front", cell.WallFront},
                       {"left", cell.WallLeft},
                       {"back", cell.WallBack},
                       {"visited", cell.IsVisited},
                       {"goal", cell.IsGoal}});
    }
  j["cells"] = std::move(cells);
  json tombs = json::array();
  for (auto [r, c] : st.tombs) tombs.push_back({{"row", r}, {"column", c}});
  j["tombs"] = std::move(tombs);
  j["wallsPlaced"] = st.wallsPlaced;
  j["wallsRemoved"] = st.wallsRemoved;
  j["knockOuts"] = st.knockOuts;
  j["wallDecals"] = st.wallDecals;
  j["floorDecals"] = st.floorDecals;
  j["pillars"] = st.pillars;
  j["borderProps"] = st.borderProps;

  json nav = json::object();
  // With no surface, or a surface without a mesh, both navigation counts stay 0.
  const NavMeshSurface* surface = spawner.gameObject()->GetComponent<NavMeshSurface>();
  std::shared_ptr<NavMesh> mesh = surface ? surface->Mesh() : nullptr;
  nav["polygons"] = mesh ? mesh->PolygonCount() : 0;
  int reachable = 0;
  if (mesh && !mesh->Empty()) {
    const Vec3 start = spawner.CellCenter(0, 0);
    NavMeshPath path;
    // Runs one path search per cell, 900 on a 30 x 30 grid, and counts complete paths only; a
    // partial path leaves the cell out.
    for (int r = 0; r < maze->RowCount(); ++r)
      for (int c = 0; c < maze->ColumnCount(); ++c)
        if (mesh->FindPath(start, spawner.CellCenter(r, c), path) == NavMeshPathStatus::Complete)
          ++reachable;
  }
  nav["reachableCells"] = reachable;
  j["navigation"] = std::move(nav);
  return j.dump();
}

int MazeCommand::Check(const std::vector<std::string>& args, std::ostream& out,
                       std::ostream& err) {
  // The request is parsed only for its errors and then dropped.
  MazeRequest request;
  std::string error, helpText;
  bool help = false;
  if (!Parse(args, request, error, help, helpText)) {
    err << "tombsweep maze: " << error << "\n";
    return kUsage;
  }
  if (help) out << helpText;
  return 0;
}

int MazeCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  MazeRequest request;
  std::string error, helpText;
  bool help = false;
  if (!Parse(args, request, error, help, helpText)) {
    err << "tombsweep maze: " << error << "\n";
    return kUsage;
  }
  if (help) {
    out << helpText;
    return 0;
  }

  Engine::Reset();
  AudioDevice::Set(nullptr);  // silent: nothing is heard
  Templates::Store();
  SceneManager::Register(kMazeCommandScene, "MazeCommand",
                         [](Scene& scene) { MazeObject::Create(scene); });
  // The spawner is looked up straight after this call, so the scene's objects must exist by the
  // time it returns.
  SceneManager::LoadScene(kMazeCommandScene);
  Scene* scene = SceneManager::Active();
  MazeSpawner* spawner = scene ? scene->FindObjectOfType<MazeSpawner>() : nullptr;
  if (!spawner) {
    err << "tombsweep maze: the maze object could not be made\n";
    Engine::Reset();
    return 1;
  }

  // These fields have to be set before SpawnMaze, which builds from them.
  if (request.level) {
    const MazeSize size = MazeSize::ForLevel(*request.level);
    spawner->Rows = size.rows;
    spawner->Columns = size.columns;
    spawner->m_numWallsToDelete = size.wallsToDelete;
  } else {
    spawner->Rows = *request.rows;
    spawner->Columns = *request.columns;
    spawner->m_numWallsToDelete = request.knockOuts;
  }
  if (request.algorithm) spawner->Algorithm = *request.algorithm;
  if (request.seed) {
    spawner->FullRandom = false;
    spawner->RandomSeed = *request.seed;
  } else if (request.fullRandom) {
    spawner->FullRandom = true;
  }
  // A full-random build draws from wherever the random source stands; starting it from a fresh
  // seed that is printed makes the maze reproducible with --seed.
  std::optional<int64_t> usedSeed;
  // Tests the spawner rather than the request, since with neither --seed nor --full-random the
  // maze object's own setting decides.
  if (spawner->FullRandom) {
    const int fresh = FreshSeed();
    Random::InitState(static_cast<uint64_t>(fresh));
    usedSeed = fresh;
  }

  // The navigation mesh follows the maze because it has to cover what was just spawned, and
  // Describe reads it afterwards.
  spawner->SpawnMaze();
  NavMeshSurface* surface = spawner->GetComponent<NavMeshSurface>();
  if (surface) surface->BuildNavMesh();
  int code = 0;
  if (!spawner->MazeGenerator()) {
    err << "tombsweep maze: the maze could not be built\n";
    code = 1;
  } else if (request.asJson) {
    out << Describe(*spawner, usedSeed) << "\n";
  } else {
    const BasicMazeGenerator& maze = *spawner->MazeGenerator();
    // The summary takes its figures from the same JSON that --json prints, so the two outputs
    // agree.
    const json d = json::parse(Describe(*spawner, usedSeed));
    out << MazeAscii::Draw(*StandingMaze(*spawner));
    // The algorithm is fetched as a string because streaming the JSON value itself would print it
    // in quotes.
    out << d["rows"] << " x " << d["columns"] << " " << d["algorithm"].get<std::string>()
        << ", seed " << d["seed"] << (spawner->FullRandom ? " (full random)" : "") << ": "
        << d["tombs"].size() << " tombs, " << d["knockOuts"] << " knock-outs (" << d["wallsRemoved"]
        << " wall segments removed), " << d["navigation"]["reachableCells"] << " of "
        << maze.RowCount() * maze.ColumnCount() << " cells reachable (() marks a tomb)\n";
  }
  Engine::Reset();
  return code;
}

}  // namespace ts
