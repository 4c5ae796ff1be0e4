// The end of the game through the campaign bot: started in the menu on a store saved at level
// 50 with every weapon, it continues to the last boss fight, wins it, reads the closing text to
// its end, taps and is back in the main menu with the game over and the campaign finished.
#include <gtest/gtest.h>

#include "app/bot/AutoPlayer.h"
#include "app/bot/CampaignBot.h"
#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "content/ui/LevelPanels.h"
#include "game/CanvasManager.h"
#include "game/EScene.h"
#include "game/GameManager.h"
#include "game/MainMenu.h"
#include "game/PrefKeys.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/store/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"

namespace ts::test {
namespace {

TEST(ClosingText, AtLevelFiftyTheBotWinsReadsTheClosingTextToItsEndAndReturnsToTheMenu) {
  Prefs::Close();  // a fresh in-memory store
  Engine::Reset();
  Input::Reset();
  Random::InitState(1);
  AudioDevice::Set(nullptr);
  Templates::Store();
  Scenes::RegisterAll();
  Prefs::SetInt(PrefKeys::LEVEL, GameManager::FINAL_LEVEL);
  Prefs::SetInt(PrefKeys::TUTORIALIZED, 1);
  Prefs::SetInt(PrefKeys::MAX_WORLD, 5);
  Prefs::SetString(PrefKeys::AVAILABLE_WEAPONS, "0,1,2,3,4,5");
  Prefs::SetInt(PrefKeys::SELECTED_WEAPON, 5);
  Prefs::SetInt(PrefKeys::GOLD, 5000);
  Prefs::SetInt(PrefKeys::MEDKITS, 3);
  Prefs::SetInt(PrefKeys::GRENADES, 3);
  InputService input;
  AutoPlayer bot;
  CampaignBot campaign;
  Engine::AddService(&input);
  Engine::AddService(&bot);
  Engine::AddService(&campaign);
  SceneManager::LoadScene(static_cast<int>(EScene::MainMenu));

  // What the player sees of the closing text: its words, and that it scrolls up.
  std::string text;
  float firstY = 0, lastY = 0;
  int shownFrames = 0;
  bool menuAfterText = false;
  for (int frame = 0; frame < 60 * 900 && !campaign.GetStats().finished; ++frame) {
    Engine::Frame(1.0 / 60.0);
    const CanvasManager* cm = SceneManager::FindObjectOfType<CanvasManager>();
    const GameObject* panel = cm ? cm->m_endGameMenu.get() : nullptr;
    if (panel && panel->ActiveInHierarchy() && cm->m_endGameText) {
      const UiText* t = cm->m_endGameText.get();
      const float y = t->GetComponent<RectTransform>()->anchoredPosition.y;
      if (shownFrames++ == 0) firstY = y;
      lastY = y;
      text = t->Text();
    }
    if (shownFrames > 0 && SceneManager::FindObjectOfType<MainMenu>()) menuAfterText = true;
  }
  Engine::RemoveService(&campaign);
  Engine::RemoveService(&bot);
  Engine::RemoveService(&input);

  const CampaignBot::Stats& s = campaign.GetStats();
  ASSERT_EQ(s.levels.size(), 1u) << "the last level was played once, through Continue";
  EXPECT_EQ(s.levels[0].level, GameManager::FINAL_LEVEL);
  EXPECT_TRUE(s.levels[0].won);
  EXPECT_EQ(s.levelsLost, 0);
  ASSERT_GT(shownFrames, 60) << "the closing text was on the screen";
  EXPECT_EQ(text, LevelPanels::CLOSING_TEXT);
  EXPECT_GT(lastY, firstY + 100) << "and scrolled up";
  EXPECT_TRUE(menuAfterText);
  EXPECT_TRUE(s.finished);
  ASSERT_NE(SceneManager::FindObjectOfType<MainMenu>(), nullptr);
  // The game is over: the next start begins at level 1 again, the gold is kept.
  EXPECT_EQ(Prefs::GetInt(PrefKeys::LEVEL, 0), 1);
  EXPECT_GT(Prefs::GetInt(PrefKeys::GOLD, 0), 5000);
  Engine::Reset();
  Input::Reset();
  Prefs::Close();
}

}  // namespace
}  // namespace ts::test
