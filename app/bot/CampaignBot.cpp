/*
 * Plays a whole run by tapping, as a loop of small decisions. On every frame BeginFrame calls
 * Track, which keeps the statistics, and once per decision period it hands over to InMenu or
 * InLevel. A decision makes at most one tap, and the next one reads the scene afresh instead of
 * assuming that the tap worked. The scene load count in load_ tells one level scene from the next,
 * for the statistics as well as for the single store visit.
 */
#include "app/bot/CampaignBot.h"

#include <algorithm>
#include <optional>

#include "combat/Hero.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/MainMenu.h"
#include "game/PrefKeys.h"
#include "game/WeaponStoreElement.h"
#include "platform/ads/AdsService.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Tweens.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiHit.h"

namespace ts {

namespace {

constexpr double kDecisionPeriod = 0.4;  // real seconds between taps, a person's pace
constexpr int kWeapons = 6;

GameObject* FindWidget(const std::string& path) {
  for (Canvas* c : Canvas::Live())
    if (GameObject* g = c->Find(path)) return g;
  return nullptr;
}

// A panel is ready when it is shown, has stopped growing in and its buttons take presses.
bool Ready(const char* name) {
  GameObject* panel = FindWidget(name);
  if (!panel || !panel->ActiveInHierarchy() || Tweens::IsTweening(panel)) return false;
  for (const UiButton* b : panel->GetComponentsInChildren<UiButton>())
    if (!b->interactable) return false;
  return true;
}

bool Shown(const char* name) {
  GameObject* g = FindWidget(name);
  return g && g->ActiveInHierarchy();
}

bool Pressable(const std::string& path) {
  GameObject* g = FindWidget(path);
  const UiButton* b = g ? g->GetComponent<UiButton>() : nullptr;
  return b && g->ActiveInHierarchy() && b->interactable;
}

// The price of a store entry, from its element.
std::optional<int> Cost(int index) {
  for (WeaponStoreElement* e : SceneManager::FindObjectsOfType<WeaponStoreElement>(true))
    if (e->m_weaponIndex == index) return e->m_costAmount;
  return std::nullopt;
}

}  // namespace

CampaignBot* CampaignBot::active_ = nullptr;

CampaignBot::CampaignBot() {
  active_ = this;
}

CampaignBot::~CampaignBot() {
  // A newer bot may have taken over active_, and destroying the older one must not clear it.
  if (active_ == this) active_ = nullptr;
}

void CampaignBot::Tap(Vec2 screen) {
  Input::Tap(screen);
}

// Returns false when the widget offers no point to press, which lets callers try one button after
// another. True means only that a tap was sent.
bool CampaignBot::Press(const std::string& path) {
  std::string why;
  std::optional<Vec2> p = UiHit::PressPoint(path, why);
  if (!p) return false;
  Tap(*p);
  return true;
}

void CampaignBot::Track(GameManager* gm) {
  const int load = SceneManager::LoadCount();
  // Restarting the same level is also a new load, so it gets its own entry in levels.
  if (load != load_) {
    load_ = load;
    levelOpen_ = false;
    tracked_ = gm;
    if (gm) {
      LevelManager* lm = LevelManager::get();
      Stats::Level l;
      l.tutorial = lm && lm->m_levelType == ELevelType::Tutorial;
      l.level = lm ? lm->m_currentLevel : 0;
      stats_.levels.push_back(l);
      ++stats_.levelsPlayed;
      if (!l.tutorial) stats_.highestLevel = std::max(stats_.highestLevel, l.level);
      lastGold_ = gm->m_gold;
      levelOpen_ = true;
    }
  }
  if (!gm || !levelOpen_ || gm != tracked_) return;
  // The gold is loaded before the level's first frame: count from then.
  if (gm->HasStarted()) {
    // Because lastGold_ follows the gold even before the start, loaded gold is not taken for
    // earnings: if 300 is there before the start and 350 after it, goldEarned grows by 50.
    const int delta = gm->m_gold - lastGold_;
    if (delta > 0) stats_.goldEarned += delta;
    if (delta < 0) stats_.goldSpent += -delta;
  }
  lastGold_ = gm->m_gold;
  Stats::Level& l = stats_.levels.back();
  const Hero* hero = gm->m_hero.get();
  const bool won = gm->LevelWon(), lost = hero && hero->m_dead;
  // The flags latch, so a win or loss that stays true for many frames is counted once per level
  // entry.
  if ((won && !l.won) || (lost && !l.lost)) {
    if (won && !l.won) ++stats_.levelsWon;
    if (lost && !l.lost) ++stats_.levelsLost;
    l.won = l.won || won;
    l.lost = l.lost || lost;
  }
  // Overwritten each frame, so the values left when the scene goes away are those of its last
  // tracked frame.
  l.gameTime = Time::TimeSinceLevelLoad();
  l.realTime = Time::RealtimeSinceStartup();
  l.gold = gm->m_gold;
  // A purchase is recorded only once the gold has dropped below its amount before the tap, so a
  // tap that bought nothing adds no entry.
  if (!pendingPurchase_.empty() && gm->m_gold < goldBeforePurchase_) {
    stats_.purchases.push_back(pendingPurchase_);
    pendingPurchase_.clear();
  }
}

void CampaignBot::BeginFrame() {
  GameManager* gm = SceneManager::FindObjectOfType<GameManager>();
  Track(gm);
  const double now = Time::RealtimeSinceStartup();
  if (now < nextDecision_ || stats_.finished) return;
  // Set before the loading and ad checks, so a blocked turn is used up and the next look comes a
  // full period later.
  nextDecision_ = now + kDecisionPeriod;
  if (SceneManager::IsLoading() || AdsService::Get().IsShowing()) return;
  if (SceneManager::FindObjectOfType<MainMenu>())
    InMenu();
  else if (gm)
    InLevel(*gm);
}

void CampaignBot::InMenu() {
  if (sawEndGame_) {
    stats_.finished = true;  // the closing text brought the run back: the game is over
    return;
  }
  if (Shown("WorldSelect")) {
    // Goes from the highest world down; a world whose button cannot be pressed makes Press fail,
    // and the next lower one is tried.
    for (int w = MainMenu::WORLDS; w >= 1; --w)
      if (Press("WorldSelect/World" + std::to_string(w))) return;
    return;
  }
  if (Shown("MainMenu")) {
    Press("MainMenu/Start");
    return;
  }
  // Any other panel: back to the main buttons.
  for (const char* back : {"Instructions/Back", "Credits/Back", "Settings/Back"})
    if (Press(back)) return;
}

void CampaignBot::InLevel(GameManager& gm) {
  if (Shown("EndGameMenu")) {
    sawEndGame_ = true;
    // Until m_gameFinished is set the bot just waits, but sawEndGame_ is already kept for InMenu
    // to end the run.
    if (gm.m_gameFinished) Tap({Screen::Width() * 0.5f, Screen::Height() * 0.5f});
    return;
  }
  if (Shown("WeaponPopup") || Shown("StoreMenu")) {
    if (Store(gm)) return;
    return;
  }
  if (Ready("GameWonMenu")) {
    // Once the store has been visited in this load the two numbers match, so the won panel leads
    // to Next instead of reopening the store.
    if (storeVisitLoad_ != load_ && Pressable("GameWonMenu/Store")) {
      storeVisitLoad_ = load_;
      Press("GameWonMenu/Store");
      return;
    }
    Press("GameWonMenu/Next");
    return;
  }
  if (Ready("GameOverMenu")) {
    // A free restart when a video is ready; gold otherwise.
    if ((Pressable("GameOverMenu/WatchVideo") && Press("GameOverMenu/WatchVideo")) ||
        Press("GameOverMenu/RestartForGold"))
      ++stats_.restarts;
  }
}

// Takes one step per call and works out the plan again from current gold and ownership, so a
// purchase changes what the next call wants. The order is: weapon to buy, best weapon to carry,
// supplies, close.
bool CampaignBot::Store(GameManager& gm) {
  LevelManager* lm = LevelManager::get();
  if (!lm) return false;
  auto owned = [&](int i) {
    return std::find(lm->m_availableWeaponIndexes.begin(), lm->m_availableWeaponIndexes.end(),
                     i) != lm->m_availableWeaponIndexes.end();
  };
  int want = -1;  // the best weapon not owned that the gold pays for
  // Runs from index 5 down to 1, so weapon 0 is never bought. With 500 gold, weapon 5 at 900,
  // weapon 4 owned and weapon 3 at 400, want becomes 3.
  for (int i = kWeapons - 1; i > 0 && want < 0; --i)
    if (!owned(i))
      if (std::optional<int> cost = Cost(i); cost && *cost <= gm.m_gold) want = i;
  if (Shown("WeaponPopup")) {
    if (want >= 0 && Pressable("WeaponPopup/Buy")) {
      // Noted before the press, so that Track has the old gold to compare with on later frames.
      pendingPurchase_ = "Weapon" + std::to_string(want);
      goldBeforePurchase_ = gm.m_gold;
      Press("WeaponPopup/Buy");
    } else {
      Press("WeaponPopup/Close");
    }
    return true;
  }
  if (!Ready("StoreMenu")) return true;  // still opening
  if (want >= 0) return Press("StoreMenu/Weapon" + std::to_string(want));
  int best = 0;
  for (int i : lm->m_availableWeaponIndexes)
    if (i < kWeapons) best = std::max(best, i);
  // Equipping comes before supplies and closing, and takes a turn of its own.
  if (lm->m_selectedWeaponIndex != best) return Press("StoreMenu/Weapon" + std::to_string(best));
  // With no weapon to buy, one medkit and one grenade in hand when there is gold to spare.
  struct Item {
    const char* entry;
    const char* key;
    int index;
    int spare;  // gold left over, in multiples of the price, before it is bought
  };
  for (const Item& item : {Item{"Medkit", PrefKeys::MEDKITS, WeaponStoreElement::MEDKIT_INDEX, 3},
                           Item{"Grenade", PrefKeys::GRENADES, WeaponStoreElement::GRENADE_INDEX, 4}}) {
    std::optional<int> cost = Cost(item.index);
    // At a price of 100, a medkit needs 300 gold in hand and a grenade 400; holding even one rules
    // out another.
    if (!cost || Prefs::GetInt(item.key, 0) > 0 || gm.m_gold < *cost * item.spare) continue;
    pendingPurchase_ = item.entry;
    goldBeforePurchase_ = gm.m_gold;
    return Press(std::string("StoreMenu/") + item.entry);
  }
  return Press("StoreMenu/Close");
}

}  // namespace ts
