// What every level scene gives firing and grenades.
#include "combat/Bullet.h"
#include "combat/PoolManager.h"
#include "content/combat/CombatTemplates.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcess.h"
#include "tests/combat/LevelFixture.h"

namespace ts::test {
namespace {

class LevelScenes : public LevelFixture {
 protected:
  // Live root objects of that name (the HUD's buttons have names of their own below it).
  static int Live(const char* name) {
    int n = 0;
    // An entry in the list can be null or already marked destroyed, so both are skipped before the
    // name is read. Inactive objects still count.
    for (const auto& g : SceneManager::Active()->Objects())
      if (g && !g->IsDestroyed() && g->Name() == name && !g->transform().Parent()) ++n;
    return n;
  }
};

TEST_F(LevelScenes, EveryLevelCanFireAndThrow) {
  for (EScene scene : {EScene::Tutorial, EScene::Maze, EScene::BossFight}) {
    SCOPED_TRACE(static_cast<int>(scene));
    // Each pass loads a new scene, so the pool manager, the pool and the hero are looked up again
    // instead of being kept from the previous pass.
    LoadLevel(scene, scene == EScene::BossFight ? 10 : 2);
    PoolManager* pm = PoolManager::get();
    // Ends the test when the count is off, because front() on an empty list is undefined.
    ASSERT_EQ(pm->m_pools.size(), 1u);
    const Pool& pool = pm->m_pools.front();
    EXPECT_EQ(pool.type, PooledType::EBullet);
    EXPECT_EQ(pool.prefab.get(), CombatTemplates::Bullet());
    ASSERT_TRUE(pool.container);
    EXPECT_FALSE(CombatTemplates::Bullet()->ActiveSelf());  // stored inactive

    PostProcess* look =
        Camera::Main()->GetComponent<PostProcess>();
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(look->Enabled());

    EXPECT_EQ(hero()->m_currentWeapon.m_name, "Pistol");
    hero()->Shoot();
    // The container must be empty before the shot; one child afterwards means this shot put it
    // there.
    ASSERT_EQ(pool.container->transform().ChildCount(), 1);
    GameObject* bullet = pool.container->GetChild(0);
    EXPECT_TRUE(bullet->ActiveSelf());
    EXPECT_TRUE(bullet->CompareTag("Bullet"));
    EXPECT_EQ(Live(CombatTemplates::MUZZLE_FLASH), 1);
    // Read before the grenade is thrown, since back() is the latest one-shot and a later sound on
    // this source would take its place.
    EXPECT_EQ(hero()->mAudioSource->Voice().OneShots().back().clip->Name(), SoundNames::GUN_SHOT);

    hero()->ThrowGrenade();
    EXPECT_EQ(Live(CombatTemplates::GRENADE), 1);
  }
}

}  // namespace
}  // namespace ts::test
