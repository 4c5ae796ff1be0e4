// The windowed start-up as a player sees it: the game's own program is started for level 9
// (a maze) with one frame, and its report's startupMs (process start to the first presented
// frame: window open, scene built, music started) is the figure. Budget: 300 ms. Needs a
// display (run the benchmarks under xvfb-run); without one the benchmark is skipped. The sound
// cache (and the GL driver's shader cache) is what a player has after the first start: the first
// iteration fills it, the figure is the median of the later ones.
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

// A number field of the report, or none (missing or null: no window was opened).
std::optional<double> ReportNumber(const std::string& text, const std::string& field) {
  const size_t at = text.find("\"" + field + "\"");
  const size_t colon = at == std::string::npos ? at : text.find(':', at);
  if (colon == std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double ms = std::strtod(text.c_str() + colon + 1, &end);
  if (end == text.c_str() + colon + 1) return std::nullopt;
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_WindowedStartup(benchmark::State& state) {
  constexpr double kBudgetMs = 300.0;
  const auto dir = std::filesystem::temp_directory_path() / "tombsweep-startup-bench";
  std::filesystem::create_directories(dir);
  const std::string report = (dir / "report.json").string();
  const std::string command = std::string("XDG_CACHE_HOME='") + (dir / "cache").string() + "' '" +
                              TS_GAME_PROGRAM + "' --level 9 --frames 1 --no-save --seed 1" +
                              " --report '" + report + "' >/dev/null 2>&1";
  std::vector<double> figures, cpuFigures;
  for (auto _ : state) {
    std::filesystem::remove(report);
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the game did not run");
      return;
    }
    std::ifstream in(report);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::optional<double> ms = ReportNumber(text, "startupMs");
    if (!ms) {
      state.SkipWithError("no startupMs in the report (no display to open a window on?)");
      return;
    }
    figures.push_back(*ms);
    cpuFigures.push_back(ReportNumber(text, "startupCpuMs").value_or(0));
    state.SetIterationTime(*ms / 1000.0);
  }
  // The first start filled the caches.
  if (figures.size() > 1) {
    figures.erase(figures.begin());
    cpuFigures.erase(cpuFigures.begin());
  }
  const double median = Median(figures);
  state.counters["startup_ms"] = median;
  state.counters["vs_budget"] = median / kBudgetMs;
  // CPU time of all the game's threads to its first frame: on a loaded machine the clock
  // follows the load, this figure much less.
  state.counters["cpu_ms"] = Median(cpuFigures);
  state.counters["min_ms"] = *std::min_element(figures.begin(), figures.end());
}
// 16 starts: the first fills the caches, the figure is the median of the other 15.
BENCHMARK(BM_WindowedStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(16);

}  // namespace
