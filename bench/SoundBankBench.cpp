#include <benchmark/benchmark.h>

#include <chrono>

#include "content/audio/SoundBank.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"

namespace {

// Every sound of the game is synthesised at start-up; the budget for all of it is 0.5 s.
void BM_SoundBankRegisterAll(benchmark::State& state) {
  constexpr double kBudgetSeconds = 0.5;
  ts::Log::Capture quiet;
  double worst = 0.0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    ts::SoundBank::RegisterAll("");  // synthesis only: the cache is not read
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    worst = std::max(worst, s);
    state.PauseTiming();
    ts::AudioClips::Clear();
    state.ResumeTiming();
  }
  state.counters["worst_vs_budget"] = worst / kBudgetSeconds;
}
BENCHMARK(BM_SoundBankRegisterAll)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
