// The pool manager on its own: taking, giving back and the failures.
#include "combat/PoolManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "tests/support/SceneFixture.h"

namespace ts::test {
namespace {

class Pools : public SceneFixture {
 protected:
  PoolManager* pm = nullptr;
  GameObject* prefab = nullptr;
  GameObject* container = nullptr;

  // A pool manager with the given pools of bullets; each pool copies its own template.
  void LoadPools(int pools) {
    Load([this, pools](Scene& s) {
      GameObject* root = s.CreateObject("PoolManager");
      pm = root->AddComponent<PoolManager>();
      for (int i = 0; i < pools; ++i) {
        Pool p;
        prefab = s.CreateObject("Prefab" + std::to_string(i));
        prefab->SetActive(false);
        container = s.CreateObject("Container" + std::to_string(i), &root->transform());
        p.prefab = prefab;
        p.container = container;
        p.objects.push_back(prefab);  // a leftover from the scene: cleared at creation
        pm->m_pools.push_back(p);
      }
    });
  }
};

TEST_F(Pools, TakeCopiesWhenEmptyAndReusesOldestFirst) {
  LoadPools(2);
  EXPECT_TRUE(pm->m_pools[0].objects.empty());
  // Two pools of the same type: the last one serves.
  GameObject* a = pm->Take(PooledType::EBullet);
  GameObject* b = pm->Take(PooledType::EBullet);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a, b);
  EXPECT_EQ(a->Name(), "Prefab1");
  EXPECT_EQ(a->transform().Parent(), &container->transform());
  EXPECT_FALSE(a->ActiveSelf());  // the caller sets it up first

  // Given back from anywhere, an object returns under its container, switched off.
  a->transform().SetParent(nullptr);
  a->SetActive(true);
  b->SetActive(true);
  EXPECT_TRUE(pm->Give(b, PooledType::EBullet));
  EXPECT_TRUE(pm->Give(a, PooledType::EBullet));
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(a->transform().Parent(), &container->transform());
  EXPECT_EQ(pm->Take(PooledType::EBullet), b);
  EXPECT_EQ(pm->Take(PooledType::EBullet), a);
  EXPECT_EQ(container->transform().ChildCount(), 2);
  pm->Take(PooledType::EBullet);
  EXPECT_EQ(container->transform().ChildCount(), 3);
}

TEST_F(Pools, AnObjectGivenTwiceIsHandedOutOnce) {
  LoadPools(1);
  GameObject* a = pm->Take(PooledType::EBullet);
  a->SetActive(true);
  pm->Give(a, PooledType::EBullet);
  pm->Give(a, PooledType::EBullet);  // a hit and its timer in the same frame
  EXPECT_EQ(pm->m_pools[0].objects.size(), 1u);
  EXPECT_EQ(pm->Take(PooledType::EBullet), a);
  EXPECT_NE(pm->Take(PooledType::EBullet), a);
}

TEST_F(Pools, WithoutAPoolTheErrorIsLogged) {
  LoadPools(0);
  GameObject* stray = SceneManager::Active()->CreateObject("Stray");
  Log::Capture log;
  EXPECT_EQ(pm->Take(PooledType::EBullet), nullptr);
  EXPECT_TRUE(pm->Give(stray, PooledType::EBullet));
  EXPECT_FALSE(stray->ActiveSelf());  // stopped, at least
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("The pool is null!", LogLevel::Error));
}

TEST_F(Pools, WithoutASceneManagerABareOneHasNoPools) {
  Load([](Scene&) {});
  Log::Capture log;
  EXPECT_EQ(PoolManager::get()->Take(PooledType::EBullet), nullptr);
  EXPECT_TRUE(log.Contains("The pool is null!", LogLevel::Error));
}

}  // namespace
}  // namespace ts::test
