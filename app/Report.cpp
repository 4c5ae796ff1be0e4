/*
 * Gathers the state of the running game into one JSON object and writes it out as text.
 * CaptureGame passes the shared root through the Add functions, which look up the live objects
 * themselves and set their own top-level keys; CapturePrefs adds the preference store, and Write
 * prints what has been gathered so far. The groups do not depend on one another's results. A
 * missing object mostly shows as null under its key rather than as an absent key, so a reader
 * finds the same top-level keys in menus, mazes and boss fights.
 */
#include "app/Report.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/MazeCommand.h"
#include "app/ProcessFigures.h"
#include "app/bot/CampaignBot.h"
#include "combat/Hero.h"
#include "content/ball/BallCourse.h"
#include "content/scenes/Scenes.h"
#include "enemies/Boss.h"
#include "game/CanvasManager.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/LevelStats.h"
#include "game/MainMenu.h"
#include "maze/MazeSpawner.h"
#include "maze/RollerBall.h"
#include "platform/ads/AdsService.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputTimeline.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/RenderStats.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiText.h"
#include "services/SoundManager.h"

namespace ts {

using nlohmann::json;

// Defined here so that the JSON library stays out of Report.h. The root starts as an object, so a
// report with nothing captured prints as {} and not null. The library sorts object keys, so the
// order of the Add calls does not show in the output.
struct Report::Impl {
  json root = json::object();
};

namespace {

const char* LevelTypeName(ELevelType t) {
  switch (t) {
    case ELevelType::Tutorial:
      return "Tutorial";
    case ELevelType::Maze:
      return "Maze";
    case ELevelType::BossFight:
      return "BossFight";
  }
  // Reached only by a value outside the enumerators above; the report then has an empty string,
  // not null.
  return "";
}

// Only components that are really in a loaded scene count: the accessors would otherwise hand
// out bare default instances.
GameManager* SceneGameManager() {
  return SceneManager::FindObjectOfType<GameManager>();
}
LevelManager* SceneLevelManager() {
  return SceneManager::FindObjectOfType<LevelManager>();
}

void AddRun(json& j, const Report::Run& run) {
  int index = SceneManager::ActiveIndex();
  const char* name = Scenes::ShortName(index);
  // ShortName must return a string, never a null pointer: its first character is read here to turn
  // an empty name into null.
  j["scene"] = *name ? json(name) : json(nullptr);
  j["frames"] = run.frames;
  j["gameTime"] = Time::NowPrecise();
  j["realTime"] = Time::RealtimeSinceStartup();
  j["timeScale"] = Time::TimeScale();
}

void AddLevel(json& j) {
  LevelManager* lm = SceneLevelManager();
  j["levelType"] = lm ? json(LevelTypeName(lm->m_levelType)) : json(nullptr);
  j["level"] = lm ? json(lm->m_currentLevel) : json(nullptr);
  j["maxEnemies"] = lm ? json(lm->m_maxEnemies) : json(nullptr);
  j["zombieKinds"] = lm ? json(lm->m_zombieConfigIndexes) : json(nullptr);

  GameManager* gm = SceneGameManager();
  Hero* hero = gm ? gm->m_hero.get() : nullptr;
  j["levelStarted"] = gm ? json(gm->m_levelStarted) : json(nullptr);
  j["levelFinished"] = gm ? json(gm->m_levelFinished) : json(nullptr);
  j["paused"] = gm ? json(gm->m_paused) : json(nullptr);
  j["won"] = gm ? json(gm->LevelWon()) : json(nullptr);
  // Unlike heroDead in AddPlay, this is false and not null when there is a game manager but no
  // hero.
  j["lost"] = gm ? json(hero && hero->m_dead) : json(nullptr);
  j["numEnemies"] = gm ? json(gm->m_numEnemies) : json(nullptr);
  j["numEnemySpawners"] = gm ? json(gm->m_numEnemySpawners) : json(nullptr);
}

void AddEconomy(json& j) {
  GameManager* gm = SceneGameManager();
  LevelManager* lm = SceneLevelManager();
  Hero* hero = gm ? gm->m_hero.get() : nullptr;
  j["gold"] = gm ? json(gm->m_gold) : json(nullptr);
  j["ammo"] = gm ? json(gm->m_ammo) : json(nullptr);
  j["maxAmmo"] = gm ? json(gm->m_maxAmmo) : json(nullptr);
  j["selectedWeapon"] = lm ? json(lm->m_selectedWeaponIndex) : json(nullptr);
  j["ownedWeapons"] = lm ? json(lm->m_availableWeaponIndexes) : json(nullptr);
  j["grenades"] = hero ? json(hero->m_grenades) : json(nullptr);
  j["drugs"] = hero ? json(hero->m_drugs) : json(nullptr);
  j["medkits"] = hero ? json(hero->m_medkits) : json(nullptr);
}

// The maze the level built, as `tombsweep maze --json` prints it; null outside maze levels.
void AddMaze(json& j) {
  GameManager* gm = SceneGameManager();
  GameObject* mazeObject = gm ? gm->m_maze.get() : nullptr;
  MazeSpawner* spawner = mazeObject ? mazeObject->GetComponent<MazeSpawner>() : nullptr;
  // Describe returns JSON as text; parsing it nests the maze as an object instead of one long
  // string. Text that is not valid JSON would throw here.
  j["maze"] = spawner && spawner->MazeGenerator() ? json::parse(MazeCommand::Describe(*spawner))
                                                  : json(nullptr);
}

// Figures of the last frame drawn (0 when nothing was drawn), the most draw calls of any frame,
// the frame rate of a windowed run, and where the hero stands.
void AddRender(json& j, const Report::Run& run) {
  const RenderStats& stats = RenderStats::Last();
  j["drawCalls"] = stats.drawCalls;
  j["drawCallsMax"] = RenderStats::MaxDrawCalls();
  j["triangles"] = stats.triangles;
  j["fps"] = run.windowed ? json(stats.fps) : json(nullptr);
  const std::optional<double> peak = ProcessFigures::PeakRssMB();
  j["peakRssMB"] = peak ? json(*peak) : json(nullptr);
  j["startupMs"] = run.startupMs ? json(*run.startupMs) : json(nullptr);
  j["startupCpuMs"] = run.startupCpuMs ? json(*run.startupCpuMs) : json(nullptr);
  // Pointers to the two optionals, so one body serves both keys. The array indexes follow the
  // order fixed in Run: p50, p95, p99, max.
  for (auto [key, times] : {std::pair{"frameTimes", &run.frameTimes},
                             std::pair{"frameCpuTimes", &run.frameCpuTimes}}) {
    if (const auto& t = *times)
      j[key] = {{"p50", (*t)[0]}, {"p95", (*t)[1]}, {"p99", (*t)[2]}, {"max", (*t)[3]}};
    else
      j[key] = nullptr;
  }
  j["uiPressesMissed"] = InputTimeline::UiPressesMissed();
  GameManager* gm = SceneGameManager();
  Hero* hero = gm ? gm->m_hero.get() : nullptr;
  // Finds a hero also when no game manager points to him. AddPlay has no such fallback, so
  // heroPosition may be set while heroHealth is null.
  if (!hero) hero = SceneManager::FindObjectOfType<Hero>();
  if (hero) {
    const Vec3 p = hero->transform().Position();
    j["heroPosition"] = json::array({p.x, p.y, p.z});
  } else {
    j["heroPosition"] = nullptr;
  }
}

// How the level went: the hero's state, the statistics counted since the scene was loaded, and
// the bonus multiplier and killing-spree meter as they stand. Null outside a level.
void AddPlay(json& j) {
  GameManager* gm = SceneGameManager();
  Hero* hero = gm ? gm->m_hero.get() : nullptr;
  j["heroHealth"] = hero ? json(hero->m_health) : json(nullptr);
  j["heroDead"] = hero ? json(hero->m_dead) : json(nullptr);
  const LevelStats& stats = LevelStats::Current();
  // LevelStats::Current gives numbers without a level too, so the game manager decides: without
  // one a counter is null, and a 0 means a level where nothing was counted.
  auto counter = [gm](int value) { return gm ? json(value) : json(nullptr); };
  j["kills"] = counter(stats.kills);
  j["tombsDestroyed"] = counter(stats.tombsDestroyed);
  j["shots"] = counter(stats.shots);
  j["bulletObjects"] = counter(stats.bulletObjects);
  j["enemiesSpawned"] = counter(stats.enemiesSpawned);
  j["killingSprees"] = counter(stats.killingSprees);
  j["wonAt"] = gm && stats.wonAt >= 0 ? json(stats.wonAt) : json(nullptr);
  j["multiplier"] = gm ? json(gm->m_goldMultiplierBonus) : json(nullptr);
  j["spreeMeter"] = gm ? json(gm->m_killingSpreeValue) : json(nullptr);
}

// The boss of a boss fight (null elsewhere): its health for the HUD's gauge, the record and
// model it uses, and what it is doing.
void AddBoss(json& j) {
  GameManager* gm = SceneGameManager();
  const Boss* boss = gm ? gm->m_boss.get() : nullptr;
  if (!boss) {
    // A killed boss is removed 30 s after its death.
    LevelManager* lm = SceneLevelManager();
    // This short record lacks maxHealth, healthRatio, record and position, so a reader must not
    // count on them once the boss is dead.
    j["boss"] = lm && lm->IsBossFight() && gm ? json{{"health", 0}, {"dead", true}, {"state", "dead"}}
                                              : json(nullptr);
    return;
  }
  const NavMeshAgent* agent = boss->navMeshAgent.get();
  // The first match wins. Death is tested before the agent, so a dead boss whose agent has stopped
  // is not called summoning; an active, living boss without an agent counts as walking unless a
  // teleport is pending.
  const char* state = !boss->gameObject()->ActiveSelf() ? "asleep"
                      : boss->m_dead                     ? "dead"
                      : boss->TeleportPending()          ? "teleporting"
                      : agent && agent->IsStopped()      ? "summoning"
                                                         : "walking";
  const Vec3 p = boss->transform().Position();
  j["boss"] = {{"health", boss->m_health},
               {"maxHealth", boss->m_max_health},
               {"healthRatio", boss->GetCurrentHealthRatio()},
               {"record", boss->RecordIndex()},
               {"state", state},
               {"dead", boss->m_dead},
               {"position", json::array({p.x, p.y, p.z})}};
}

// The HUD as the player sees it: each label's text and each gauge's size (null while hidden),
// the white hearts, the weapon icon's picture, the powerup buttons, the splash's alpha, and the
// panel open over the play field. Null outside a level.
void AddHud(json& j) {
  CanvasManager* cm = SceneManager::FindObjectOfType<CanvasManager>();
  if (!cm) {
    j["hud"] = nullptr;
    j["panel"] = AdsService::Get().IsShowing() ? json("AdVideo") : json(nullptr);
    return;
  }
  // Accepts null, so label and gauge can pass an unset reference and get null back; the reference
  // is followed only after this test.
  auto shown = [](const Component* c) { return c && c->gameObject()->ActiveInHierarchy(); };
  auto label = [&](const Ref<UiText>& t) { return shown(t.get()) ? json(t->Text()) : json(nullptr); };
  auto gauge = [&](const Ref<UiScrollbar>& g) {
    return shown(g.get()) ? json(g->Size()) : json(nullptr);
  };
  json hud = json::object();
  hud["gold"] = label(cm->m_gold);
  hud["level"] = label(cm->m_level);
  hud["timer"] = label(cm->m_timer);
  hud["enemies"] = label(cm->m_numEnemiesTxt);
  hud["tombs"] = label(cm->m_numSpawnersTxt);
  hud["ammo"] = label(cm->m_ammoTxt);
  hud["multiplier"] = label(cm->m_multiplierTxt);
  hud["goldGain"] = label(cm->m_goldGainTxt);
  // Counts the children whose colour equals FULL_HEART, so a heart tinted otherwise is left out. A
  // missing row gives 0, not null.
  int hearts = 0;
  if (GameObject* row = cm->m_HPContainer.get())
    for (int i = 0; i < row->transform().ChildCount(); ++i)
      if (const UiImage* h = row->GetChild(i)->GetComponent<UiImage>();
          h && h->color == CanvasManager::FULL_HEART)
        ++hearts;
  hud["hearts"] = hearts;
  hud["spreeGauge"] = gauge(cm->m_killingSpreeSlider);
  hud["bossGauge"] = gauge(cm->m_bosssHealthSlider);
  const UiImage* icon = cm->m_gunImage.get();
  hud["weaponIcon"] = shown(icon) && icon->sprite ? json(icon->sprite->name) : json(nullptr);
  json powerups = json::array();
  // An empty reference still adds an entry, with null count, shown false and null fill, so
  // positions in the array match m_powerupElements.
  for (const Ref<PowerupElement>& e : cm->m_powerupElements) {
    const UiText* count = e ? e->m_text.get() : nullptr;
    const UiImage* bar = e ? e->m_useTimeBar.get() : nullptr;
    powerups.push_back({{"count", count ? json(count->Text()) : json(nullptr)},
                        {"shown", shown(e.get())},
                        {"fill", bar ? json(bar->fillAmount) : json(nullptr)}});
  }
  hud["powerups"] = std::move(powerups);
  const GameObject* splash = cm->m_damageSplash.get();
  const UiImage* splashImage = splash ? splash->GetComponent<UiImage>() : nullptr;
  hud["splashAlpha"] = splashImage ? json(splashImage->color.a) : json(nullptr);
  j["hud"] = std::move(hud);
  // The topmost open panel: the video over everything, the popup over the store.
  json panel = nullptr;
  // The order of the list is the priority: once `panel` has a name, is_null() stops later ones
  // from replacing it. With the weapon popup open over the store, the popup is named; a showing
  // video beats them all.
  if (AdsService::Get().IsShowing()) panel = "AdVideo";
  for (const Ref<GameObject>* p :
       {&cm->m_loadingScreen, &cm->m_pauseMenu, &cm->m_weaponPopup, &cm->m_storeMenu,
        &cm->m_gameOverMenu, &cm->m_gameWonMenu, &cm->m_endGameMenu})
    if (const GameObject* g = p->get(); panel.is_null() && g && g->ActiveInHierarchy()) panel = g->Name();
  j["panel"] = std::move(panel);
}

// What the rewarded-video service did in this run.
void AddAds(json& j) {
  const AdsService::Counts c = AdsService::Get().Stats();
  j["ads"] = {{"ready", c.ready},
              {"shown", c.shown},
              {"finished", c.finished},
              {"skipped", c.skipped},
              {"failed", c.failed}};
}

void AddAudio(json& j) {
  SoundManager* sm = SceneManager::FindObjectOfType<SoundManager>();
  // The kept instance wins over the one found in the scene, which serves only when no instance is
  // set.
  if (SoundManager* kept = SoundManager::instance.get()) sm = kept;
  j["musicVolume"] = sm && sm->m_musicSource ? json(sm->MusicVolume()) : json(nullptr);
  j["soundOutput"] = AudioDevice::Get().Name();
}

// The rolling ball: where it is and the coins it has collected and left; null without a ball.
void AddBall(json& j) {
  RollerBall* ball = SceneManager::FindObjectOfType<RollerBall>();
  if (!ball) {
    j["ball"] = nullptr;
    return;
  }
  const Vec3 p = ball->transform().Position();
  // coinsLeft is 0 both when the last coin is taken and when the scene has no course.
  const BallCourse* course = SceneManager::FindObjectOfType<BallCourse>();
  j["ball"] = {{"position", json::array({p.x, p.y, p.z})},
               {"coinsCollected", ball->CoinsCollected()},
               {"coinsLeft", course ? course->CoinsLeft() : 0}};
}

// Ints become JSON numbers and strings stay strings, so the text "5" and the int 5 can be told
// apart. An empty store gives {}.
void AddPrefs(json& j) {
  json prefs = json::object();
  for (const PrefEntry& e : Prefs::Entries()) {
    if (e.type == PrefType::Int)
      prefs[e.key] = e.intValue;
    else
      prefs[e.key] = e.stringValue;
  }
  j["prefs"] = std::move(prefs);
}

}  // namespace

// Constructor and destructor stand here because unique_ptr needs the complete Impl to delete it,
// and the header only declares it.
Report::Report() : impl_(std::make_unique<Impl>()) {}
Report::~Report() = default;

namespace {

// The main menu as shown (null outside it): the gold label, the start button's caption, the
// panel shown and how many world buttons are shown.
void AddMenu(json& j) {
  MainMenu* menu = SceneManager::FindObjectOfType<MainMenu>();
  if (!menu) {
    j["menu"] = nullptr;
    return;
  }
  json m;
  const UiText* gold = menu->m_goldTxt.get();
  // Read back from the label: `1250` gives 1250, reading stops at the first character after the
  // number that is no digit, and text without a leading number gives 0.
  m["gold"] = gold ? json(std::atoi(gold->Text().c_str())) : json(nullptr);
  const UiText* caption = menu->m_startGameBtnTxt.get();
  m["startCaption"] = caption ? json(caption->Text()) : json(nullptr);
  const char* panel = menu->ShownPanel();
  m["panel"] = *panel ? json(panel) : json(nullptr);
  m["worldsShown"] = menu->WorldsShown();
  j["menu"] = std::move(m);
}

// What the campaign bot did over the run (null without one).
void AddCampaign(json& j) {
  const CampaignBot* bot = CampaignBot::Active();
  if (!bot) {
    j["campaign"] = nullptr;
    return;
  }
  const CampaignBot::Stats& s = bot->GetStats();
  json c;
  c["levelsPlayed"] = s.levelsPlayed;
  c["levelsWon"] = s.levelsWon;
  c["levelsLost"] = s.levelsLost;
  c["restarts"] = s.restarts;
  c["highestLevel"] = s.highestLevel;
  c["goldEarned"] = s.goldEarned;
  c["goldSpent"] = s.goldSpent;
  c["purchases"] = s.purchases;
  c["finished"] = s.finished;
  json levels = json::array();
  // `level` holds the text "tutorial" for a tutorial and a number otherwise, so readers must
  // accept both. `endedAt` is the level's realTime.
  for (const CampaignBot::Stats::Level& l : s.levels)
    levels.push_back({{"level", l.tutorial ? json("tutorial") : json(l.level)},
                      {"won", l.won},
                      {"lost", l.lost},
                      {"gameTime", l.gameTime},
                      {"endedAt", l.realTime},
                      {"gold", l.gold}});
  c["levels"] = std::move(levels);
  j["campaign"] = std::move(c);
}

}  // namespace

// The groups set their keys by name, so a second call replaces the first one's values instead of
// adding to them. Objects are looked up during the call, so the scene must still be loaded.
void Report::CaptureGame(const Run& run) {
  AddRun(impl_->root, run);
  AddLevel(impl_->root);
  AddEconomy(impl_->root);
  AddMaze(impl_->root);
  AddRender(impl_->root, run);
  AddPlay(impl_->root);
  AddBoss(impl_->root);
  AddHud(impl_->root);
  AddAudio(impl_->root);
  AddBall(impl_->root);
  AddAds(impl_->root);
  AddMenu(impl_->root);
  AddCampaign(impl_->root);
}

void Report::CapturePrefs() {
  AddPrefs(impl_->root);
}

std::string Report::Text() const {
  // Strings from the store may hold any bytes: replace what is not UTF-8 instead of throwing.
  return impl_->root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool Report::Write(const std::string& path, std::ostream& out, std::string& error) const {
  if (path == "-") {
    out << Text();
    out.flush();
    return true;
  }
  // Opening empties an existing file at once, so a failure after this point loses the old content.
  // Binary mode keeps the line ends as Text made them.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = "cannot write the report file " + path;
    return false;
  }
  file << Text();
  // Buffered bytes may reach the file only here, so a full disk can show up first in close.
  // Leaving it to the destructor would drop that error and return true.
  file.close();
  if (!file) {
    error = "cannot write the report file " + path;
    return false;
  }
  return true;
}

}  // namespace ts
