// The sound manager: one kept instance across scene loads, level music, and the music dip.
#include "tests/spine/SpineFixture.h"

namespace ts::test {
namespace {

class SoundManagerTest : public SpineFixture {
 protected:
  SoundManager* sm() { return SoundManager::get(); }
  float Volume() { return sm()->MusicVolume(); }
  int SoundManagers() {
    return static_cast<int>(SceneManager::FindObjectsOfType<SoundManager>().size());
  }
  // Frames until the volume reaches full again; -1 if it does not within `limit` frames.
  int FramesUntilFull(int limit) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (Volume() >= 1.0f) return i;
    }
    return -1;
  }
};

TEST_F(SoundManagerTest, TheFirstManagerIsKeptAndLaterCopiesRemoveThemselves) {
  Load(EScene::MainMenu);
  SoundManager* kept = sm();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetScene(), &SceneManager::Persistent());
  LoadLevel(EScene::Maze, 1);
  Frames(1);
  EXPECT_EQ(sm(), kept);
  EXPECT_EQ(SoundManagers(), 1);
  // The level's music came from the kept manager's music source.
  EXPECT_TRUE(kept->IsPlayingMusic(kept->m_gameMusic.front()));
  EXPECT_TRUE(kept->m_musicSource->IsPlaying());
}

TEST_F(SoundManagerTest, MazeMusicRunsOnFromOneMazeToTheNextButRestartsAfterABossFight) {
  LoadLevel(EScene::Maze, 1);
  Frames(1);
  const AudioVoice& music = sm()->m_musicSource->Voice();
  int plays = music.PlayCount();
  Load(EScene::Maze);
  Frames(1);
  EXPECT_EQ(music.PlayCount(), plays);
  LoadLevel(EScene::BossFight, 10);
  Frames(1);
  EXPECT_EQ(sm()->m_musicSource->Clip(), nullptr);
  LoadLevel(EScene::Maze, 11);
  Frames(1);
  EXPECT_EQ(music.PlayCount(), plays + 1);  // the maze music from its start
  EXPECT_LT(music.Time(), 0.1);
  EXPECT_TRUE(sm()->IsPlayingMusic(sm()->m_gameMusic.front()));
  // A missing clip is simply silent.
  sm()->PlayLevelMusic(ELevelType::Tutorial);
  sm()->m_tutorialMusic = nullptr;
  sm()->PlayLevelMusic(ELevelType::Tutorial);
  EXPECT_EQ(sm()->m_musicSource->Clip(), nullptr);
  EXPECT_FALSE(sm()->m_musicSource->IsPlaying());
}

TEST_F(SoundManagerTest, ADipFadesDownHoldsAndComesBackToFullVolume) {
  Load(EScene::MainMenu);
  Frames(1);
  sm()->TurnMusicDownForSeconds(1);  // the first step is taken at once
  Frames(13);
  EXPECT_GT(Volume(), 0.26f);
  Frames(1);
  EXPECT_LT(Volume(), 0.25f);  // 15 steps of 0.05
  EXPECT_GT(Volume(), 0.2f);
  RunFor(0.9);
  EXPECT_LT(Volume(), 0.25f);  // holding
  int up = FramesUntilFull(40);
  EXPECT_GE(up, 15);
  EXPECT_LE(up, 22);  // the end of the 1 s hold, then 15 steps up
  Frames(1);
  EXPECT_FALSE(sm()->IsRoutineRunning("TurnMusicDownForSecondsCR"));
}

TEST_F(SoundManagerTest, ASecondDipTakesOverAndAQuietStartSkipsTheFade) {
  Load(EScene::MainMenu);
  Frames(1);
  sm()->TurnMusicDownForSeconds(1);
  RunFor(0.5);
  sm()->TurnMusicDownForSeconds(1);  // the music stays low until the second hold ends
  RunFor(0.9);
  EXPECT_LT(Volume(), 0.25f);
  EXPECT_GT(FramesUntilFull(30), 0);

  sm()->SetMusicVolume(0.2f);
  sm()->TurnMusicDownForSeconds(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(Volume(), 0.2f);  // no fade down
  int up = FramesUntilFull(60);
  EXPECT_GT(up, 30);  // after the hold
  EXPECT_FLOAT_EQ(Volume(), 1.0f);
}

TEST_F(SoundManagerTest, TheDipGoesOnAcrossASceneChangeAndItsFadesRunWhilePaused) {
  LoadLevel(EScene::Maze, 1);
  Frames(1);
  sm()->TurnMusicDownForSeconds(0.5f);
  Frames(5);
  Load(EScene::Maze);  // the new level sets full volume at its creation; the dip steps on
  EXPECT_TRUE(sm()->IsRoutineRunning("TurnMusicDownForSecondsCR"));
  EXPECT_GT(FramesUntilFull(120), 0);

  Time::SetTimeScale(0);
  sm()->TurnMusicDownForSeconds(0.5f);
  Frames(20);
  EXPECT_LT(Volume(), 0.25f);  // faded down on frames, held on game time
  Frames(60);
  EXPECT_LT(Volume(), 0.25f);
  Time::SetTimeScale(1);
  EXPECT_GT(FramesUntilFull(60), 0);
}

}  // namespace
}  // namespace ts::test
