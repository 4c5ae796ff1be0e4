// The bot (--autoplay) winning the first maze level the way a player would, and the program's
// report of such a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/CommandLine.h"
#include "enemies/Spawner.h"
#include "platform/core/EngineService.h"
#include "platform/input/KeyCode.h"
#include "tests/bot/BotSession.h"
#include "tests/support/TempDir.h"

namespace ts::test {
namespace {

// Watches the input the game sees, after the bot has fed it: every press, and any key at all.
class InputWatch : public EngineService {
 public:
  void BeginFrame() override {
    if (Input::GetButtonDown("Fire1")) {
      GameManager* gm = SceneManager::FindObjectOfType<GameManager>();
      presses.push_back({Time::RealtimeSinceStartup(), gm && gm->m_levelFinished});
    }
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
      if (Input::GetKeyDown(static_cast<KeyCode>(k))) ++keys;
  }
  struct Press {
    double time;
    bool afterFinish;
  };
  std::vector<Press> presses;
  int keys = 0;
};

TEST(Bot, WinsTheFirstLevelWithTapsAloneAtAHumanRate) {
  BotSession session(1);
  InputWatch watch;
  Engine::AddService(&watch);  // after the bot: sees what it fed
  session.Load(1);
  const int tombs = static_cast<int>(SceneManager::FindObjectsOfType<Spawner>().size());
  BotSession::Result r = session.Play(120);
  // A few seconds past the win: the bot leaves the finished level alone.
  for (int i = 0; i < 180; ++i) Engine::Frame(1.0 / 60.0);
  Engine::RemoveService(&watch);

  EXPECT_TRUE(r.won);
  EXPECT_FALSE(r.lost);
  EXPECT_LT(r.gameTime, 60.0);
  EXPECT_GE(tombs, 1);
  EXPECT_EQ(r.stats.tombsDestroyed, tombs);
  EXPECT_GE(r.stats.kills, 1);
  EXPECT_GT(r.stats.shots, 0);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::LEVEL, 0), 2);

  EXPECT_EQ(watch.keys, 0) << "the bot pressed a key";
  ASSERT_FALSE(watch.presses.empty());
  EXPECT_EQ(static_cast<long long>(watch.presses.size()), session.Bot().Taps());
  // One press a decision at most: a few a second, as a person taps.
  const double minInterval = AutoPlayer::Settings{}.decisionPeriod - 1e-3;
  EXPECT_GE(minInterval, 0.2);
  for (size_t i = 1; i < watch.presses.size(); ++i)
    EXPECT_GE(watch.presses[i].time - watch.presses[i - 1].time, minInterval) << "press " << i;
  for (const InputWatch::Press& p : watch.presses) EXPECT_FALSE(p.afterFinish);
}

struct ProgramRun {
  int code;
  nlohmann::json report;
  std::string err;
};

ProgramRun Tombsweep(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = CommandLine::Run(args, out, err);
  ProgramRun r{code, nullptr, err.str()};
  if (code == 0) r.report = nlohmann::json::parse(out.str());
  return r;
}

class BotProgram : public ::testing::Test {
 protected:
  // The program makes every sound at start-up unless the maze music is already there; a
  // stand-in keeps the runs quick.
  void SetUp() override {
    AudioClips::Register(SoundNames::GAME_MUSIC,
                         AudioClip::FromFloat("stand-in", 1, std::vector<float>(441, 0.1f)));
  }
  void TearDown() override { Prefs::Close(); }
  std::vector<std::string> Args(bool autoplay) {
    std::vector<std::string> a = {"--headless", "--level",  "1", "--frames",   "3600",   "--seed",
                                  "1",          "--report", "-", "--data-dir", dir.Str()};
    if (autoplay) a.push_back("--autoplay");
    return a;
  }
  TempDir dir;
};

TEST_F(BotProgram, AutoplayWinsAndTheReportTellsHow) {
  ProgramRun run = Tombsweep(Args(true));
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json& j = run.report;
  EXPECT_EQ(j["won"], true);
  EXPECT_EQ(j["heroDead"], false);
  EXPECT_GE(j["heroHealth"].get<double>(), 1.0);
  EXPECT_EQ(j["prefs"]["Level"], 2);
  EXPECT_EQ(j["prefs"]["Monis"], j["gold"]);
  // Ten gold a tomb, and at least one a kill.
  const int tombs = j["tombsDestroyed"];
  const int kills = j["kills"];
  EXPECT_GE(tombs, 1);
  EXPECT_GE(j["gold"].get<int>(), 10 * tombs + kills);
  EXPECT_GE(j["enemiesSpawned"].get<int>(), kills);
  const int shots = j["shots"];
  EXPECT_GT(shots, 0);
  EXPECT_GE(j["bulletObjects"].get<int>(), 1);
  EXPECT_LE(j["bulletObjects"].get<int>(), shots);  // the pistol fires one bullet a step
  EXPECT_GE(j["killingSprees"].get<int>(), 0);
  EXPECT_GE(j["multiplier"].get<double>(), 1.0);
  EXPECT_LE(j["multiplier"].get<double>(), 10.0);
  EXPECT_GE(j["spreeMeter"].get<double>(), 0.0);
  EXPECT_TRUE(j["heroPosition"].is_array());
}

TEST_F(BotProgram, WithoutAutoplayNobodyPlays) {
  ProgramRun run = Tombsweep(Args(false));
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json& j = run.report;
  EXPECT_EQ(j["levelStarted"], false);
  EXPECT_EQ(j["won"], false);
  EXPECT_EQ(j["shots"], 0);
  EXPECT_EQ(j["kills"], 0);
  EXPECT_EQ(j["prefs"]["Level"], 1);
}

}  // namespace
}  // namespace ts::test
