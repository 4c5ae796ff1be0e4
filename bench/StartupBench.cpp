// The windowed start-up as a player sees it: the game's own program is started for level 9
// (a maze) with one frame, and its report's startupMs (process start to the first presented
// frame: window open, scene built, music started) is the figure. Budget: 300 ms. Needs a
// display (run the benchmarks under xvfb-run); without one the benchmark is skipped. The sound
// cache is what a player has after the first start: the first iteration fills it, the figure is
// the median of the later ones.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

std::optional<double> StartupMs(const std::string& report) {
  std::ifstream in(report);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const size_t at = text.find("\"startupMs\"");
  const size_t colon = at == std::string::npos ? at : text.find(':', at);
  if (colon == std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double ms = std::strtod(text.c_str() + colon + 1, &end);
  if (end == text.c_str() + colon + 1) return std::nullopt;  // null: no window was opened
  return ms;
}

void BM_WindowedStartup(benchmark::State& state) {
  constexpr double kBudgetMs = 300.0;
  const auto dir = std::filesystem::temp_directory_path() / "tombsweep-startup-bench";
  std::filesystem::create_directories(dir);
  const std::string report = (dir / "report.json").string();
  const std::string command = std::string("XDG_CACHE_HOME='") + (dir / "cache").string() + "' '" +
                              TS_GAME_PROGRAM + "' --level 9 --frames 1 --no-save --seed 1" +
                              " --report '" + report + "' >/dev/null 2>&1";
  std::vector<double> figures;
  for (auto _ : state) {
    std::filesystem::remove(report);
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the game did not run");
      return;
    }
    std::optional<double> ms = StartupMs(report);
    if (!ms) {
      state.SkipWithError("no startupMs in the report (no display to open a window on?)");
      return;
    }
    figures.push_back(*ms);
    state.SetIterationTime(*ms / 1000.0);
  }
  if (figures.size() > 1) figures.erase(figures.begin());  // filled the sound cache
  std::sort(figures.begin(), figures.end());
  const double median = figures[figures.size() / 2];
  state.counters["startup_ms"] = median;
  state.counters["vs_budget"] = median / kBudgetMs;
}
BENCHMARK(BM_WindowedStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace
