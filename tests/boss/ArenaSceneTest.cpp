// The boss-fight scene as the game loads it: the arena, its navigation mesh and look, and the
// boss waiting for the first tap.
#include <gtest/gtest.h>

#include "combat/Hero.h"
#include "content/audio/SoundNames.h"
#include "content/boss/BossArena.h"
#include "content/materials/MazeMaterials.h"
#include "content/scenes/Scenes.h"
#include "enemies/Boss.h"
#include "game/EScene.h"
#include "game/GameManager.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Prefs.h"

namespace ts {
namespace {

class ArenaSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Prefs::Close();
    Random::InitState(3);
    for (const char* path : SoundNames::ALL)
      AudioClips::Register(path, AudioClip::FromFloat(path, 1, std::vector<float>(441, 0.0f)));
    Scenes::RegisterAll();
  }
  void TearDown() override {
    Engine::Reset();
    AudioClips::Clear();
    Prefs::Close();
  }
  GameManager* Load(int level) {
    Prefs::SetInt("Level", level);
    SceneManager::LoadScene(static_cast<int>(EScene::BossFight));
    Engine::Frame(1.0 / 60);
    return SceneManager::FindObjectOfType<GameManager>();
  }
  // The material of the arena's shown walls.
  static std::string WallMaterial() {
    for (GameObject* g : SceneManager::FindWithTag("Wall"))
      EXPECT_FALSE(g->GetComponent<MeshRenderer>());
    for (MeshRenderer* r : SceneManager::FindObjectsOfType<MeshRenderer>())
      if (r->gameObject()->Name() == "WallSegment") return r->GetMaterial()->name;
    return "";
  }
};

TEST_F(ArenaSceneTest, TheBossSleepsInAWalledArenaItsWholeTeleportZoneOnTheMesh) {
  GameManager* gm = Load(10);
  ASSERT_TRUE(gm);
  Boss* boss = gm->m_boss.get();
  ASSERT_TRUE(boss);
  EXPECT_FALSE(boss->gameObject()->ActiveSelf());
  EXPECT_EQ(gm->m_numEnemies, 1);
  EXPECT_EQ(gm->m_numEnemySpawners, 0);

  // Everywhere the boss may land, the ground is walkable and the hero can be reached.
  const Vec3 hero = gm->m_hero->transform().Position();
  for (int i = 0; i < 200; ++i) {
    const Vec3 p = boss->GetRandomPositionInBounds();
    NavMeshHit hit;
    ASSERT_TRUE(Navigation::SamplePosition(p, hit, 2.0f)) << p.x << ", " << p.z;
    NavMeshPath path;
    ASSERT_TRUE(Navigation::CalculatePath(hit.position, hero, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete) << p.x << ", " << p.z;
  }
  // Cover blocks the view: from the hero's start the boss's start is hidden.
  const Vec3 eye = hero + Vec3{0, 1, 0};
  const Vec3 bossAim = boss->transform().Position() + Vec3{0, 1, 0};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(eye, bossAim - eye, hit, 100));
  EXPECT_TRUE(hit.gameObject->CompareTag("Wall"));

  gm->StartLevel();  // the first tap
  Engine::Frame(1.0 / 60);
  EXPECT_TRUE(boss->gameObject()->ActiveSelf());
  EXPECT_EQ(boss->RecordIndex(), 0);
}

TEST_F(ArenaSceneTest, EachBossLevelIsDressedInTheWorldItCloses) {
  struct Case {
    int level;
    const char* wall;
  } cases[] = {{10, MazeMaterials::CRYPT_STONE},
               {20, MazeMaterials::MOSSY_STONE},
               {40, MazeMaterials::SANDSTONE},
               {50, MazeMaterials::OBSIDIAN}};
  for (const Case& c : cases) {
    Load(c.level);
    EXPECT_EQ(WallMaterial(), c.wall) << "level " << c.level;
  }
}

}  // namespace
}  // namespace ts
