// The game's sound output as a player gets it: a windowed run opens the mixer and what it plays
// reaches the sound device; a headless run stays silent unless asked; no device means one warning
// and a silent game. SDL's disk driver records the mix to a file, so the test listens to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "content/audio/SoundNames.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/render/Window.h"
#include "platform/store/Prefs.h"
#include "tests/support/TempDir.h"

namespace ts::test {
namespace {

// Sets an environment variable for one test and puts the previous value back afterwards.
class EnvVar {
 public:
  EnvVar(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~EnvVar() {
    if (hadOld_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* name_;
  std::string old_;
  bool hadOld_ = false;
};

constexpr int kWindow = 2048;  // samples per analysed window
// Tones that fall exactly on a bin of the window, so each shows as one clean peak.
constexpr double kBin = static_cast<double>(AudioClip::kSampleRate) / kWindow;
constexpr double kMusicHz = 20 * kBin;  // about 431 Hz
constexpr double kShotHz = 116 * kBin;  // about 2498 Hz

AudioClip Tone(const char* name, double hz, double seconds, float amplitude) {
  const auto frames = static_cast<size_t>(seconds * AudioClip::kSampleRate);
  std::vector<float> s(frames);
  for (size_t i = 0; i < frames; ++i)
    s[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) /
                                                   AudioClip::kSampleRate));
  return AudioClip::FromFloat(name, 1, std::move(s));
}

bool IsShot(const char* path) {
  for (const char* shot : {SoundNames::GUN_SHOT, SoundNames::RIFLE_SHOT, SoundNames::SHOTGUN_SHOT,
                           SoundNames::SNIPER_SHOT, SoundNames::SMG_SHOT, SoundNames::MINIGUN_SHOT})
    if (std::string(path) == shot) return true;
  return false;
}

// Share of a window's energy at `hz` (1 for a pure tone on a bin, 0 for silence).
double ToneShare(const std::vector<double>& x, size_t start, double hz) {
  const double w = 2 * std::numbers::pi * hz / AudioClip::kSampleRate;
  double re = 0, im = 0, energy = 0;
  for (int i = 0; i < kWindow; ++i) {
    const double v = x[start + i];
    re += v * std::cos(w * i);
    im -= v * std::sin(w * i);
    energy += v * v;
  }
  return energy > 0 ? 2 * (re * re + im * im) / (kWindow * energy) : 0;
}

struct Recording {
  std::vector<double> left;  // the left channel, -1 to 1
  int musicWindows = 0, shotWindows = 0;
  double peak = 0, rms = 0;
};

// Reads the disk driver's file (signed 16-bit stereo at the device rate) and counts the windows
// where the music's tone and the shot's tone stand out.
Recording Listen(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Recording r;
  double sum = 0;
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    int16_t v;
    std::memcpy(&v, bytes.data() + i, sizeof v);
    const double x = v / 32768.0;
    r.left.push_back(x);
    r.peak = std::max(r.peak, std::abs(x));
    sum += x * x;
  }
  if (!r.left.empty()) r.rms = std::sqrt(sum / static_cast<double>(r.left.size()));
  for (size_t start = 0; start + kWindow <= r.left.size(); start += kWindow) {
    r.musicWindows += ToneShare(r.left, start, kMusicHz) > 0.3;
    r.shotWindows += ToneShare(r.left, start, kShotHz) > 0.1;
  }
  return r;
}

class GameSound : public ::testing::Test {
 protected:
  // The level music is a steady tone and every weapon's shot another; the rest is silence.
  void SetUp() override {
    for (const char* path : SoundNames::ALL) {
      if (std::string(path) == SoundNames::GAME_MUSIC)
        AudioClips::Register(path, Tone(path, kMusicHz, 2.0, 0.3f));
      else if (IsShot(path))
        AudioClips::Register(path, Tone(path, kShotHz, 0.3, 0.5f));
      else
        AudioClips::Register(path, AudioClip::FromFloat(path, 1, std::vector<float>(441, 0.0f)));
    }
  }
  void TearDown() override {
    AudioClips::Clear();
    Prefs::Close();
  }
  nlohmann::json Run(std::vector<std::string> args, int expectedCode = 0) {
    args.insert(args.end(), {"--data-dir", dir.File("data"), "--report", "-"});
    std::ostringstream out, err;
    const int code = CommandLine::Run(args, out, err);
    EXPECT_EQ(code, expectedCode) << err.str();
    const std::string text = out.str();
    const size_t start = text.find('{');
    return start == std::string::npos ? nlohmann::json() : nlohmann::json::parse(text.substr(start));
  }
  TempDir dir;
};

// A windowed level is heard: its music from the start, and a shot fired by the F key at 1 s.
TEST_F(GameSound, AWindowedLevelPlaysItsMusicAndShotsOnTheSoundDevice) {
  if (!Window::Open()) GTEST_SKIP() << "no display to open a window on";
  EnvVar driver("SDL_AUDIODRIVER", "disk");
  EnvVar file("SDL_DISKAUDIOFILE", dir.File("mix.raw"));
  std::ofstream(dir.File("fire.txt")) << "1.0 key f\n";
  nlohmann::json j =
      Run({"--level", "1", "--seed", "5", "--frames", "120", "--window", "320x180", "--input", dir.File("fire.txt")});
  EXPECT_EQ(j["soundOutput"], std::string("sdl_mixer"));
  EXPECT_GE(j["shots"].get<int>(), 1);

  const Recording r = Listen(dir.File("mix.raw"));
  // 120 frames at about 60 a second: nearly two seconds of sound, most of it music.
  const int windows = static_cast<int>(r.left.size() / kWindow);
  EXPECT_GE(windows, 20);
  EXPECT_GE(r.musicWindows, windows / 2) << "of " << windows << " windows";
  EXPECT_GE(r.shotWindows, 1);
  EXPECT_GT(r.peak, 0.2);
  EXPECT_GT(r.rms, 0.05);
}

// Which output a run gets: headless runs are silent unless asked with --sound; when no device
// opens the game says so once and plays on silently.
TEST_F(GameSound, TheSoundOutputFollowsTheRunAndFallsBackToSilence) {
  const bool display = static_cast<bool>(Window::Open());
  struct Case {
    std::vector<std::string> args;
    const char* driver;
    bool needsDisplay;
    const char* output;
    int warnings;
  };
  const std::vector<Case> cases = {
      {{"--headless"}, "dummy", false, "silent", 0},
      {{"--headless", "--sound"}, "dummy", false, "sdl_mixer", 0},
      {{"--headless", "--sound"}, "no_such_driver", false, "silent", 1},
      {{}, "dummy", true, "sdl_mixer", 0},
      {{}, "no_such_driver", true, "silent", 1},
  };
  for (const Case& c : cases) {
    std::string name = c.driver;
    for (const auto& a : c.args) name += " " + a;
    SCOPED_TRACE(name);
    if (c.needsDisplay && !display) continue;
    EnvVar driver("SDL_AUDIODRIVER", c.driver);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--level", "1", "--seed", "5", "--frames", "10"});
    Log::Capture log;
    nlohmann::json j = Run(args);
    EXPECT_EQ(j["soundOutput"], std::string(c.output));
    int warnings = 0;
    for (const auto& l : log.Lines())
      warnings += l.level == LogLevel::Warning && l.text.find("No sound output") != std::string::npos;
    EXPECT_EQ(warnings, c.warnings);
  }
}

}  // namespace
}  // namespace ts::test
