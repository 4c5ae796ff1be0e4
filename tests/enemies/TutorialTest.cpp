// The tutorial's script on a small arena: a wall across the floor whose only way through is a
// gate, the first zombie, three sleeping tombs; and the game's own tutorial scene.
#include "content/tutorial/TutorialMap.h"
#include "enemies/Gate.h"
#include "enemies/Tutorial.h"
#include "game/PrefKeys.h"
#include "game/TutorialHints.h"
#include "platform/navigation/Navigation.h"
#include "platform/ui/UiText.h"
#include "tests/combat/LevelFixture.h"
#include "tests/enemies/EnemyFixture.h"

namespace ts::test {
namespace {

class TutorialTest : public EnemyFixture {
 protected:
  // Behind the wall, reachable only through gate 1 once it is open.
  static constexpr Vec3 kBehind{0, 0, 20};

  void LoadTutorial() {
    LoadLevel(ELevelType::Tutorial, [this](Scene& scene) {
      surfaceObject = scene.Objects().front().get();  // the floor, with the mesh builder
      // A wall across the floor at z = 10 with a 4-unit gap that gate 1 fills.
      for (float x : {-22.0f, 22.0f}) AddBox(scene, "Wall", {x, 1.5f, 10}, {40, 3, 0.5f});
      // The script starts once the tombs and the zombie are in place.
      GameObject* holder = scene.CreateObject("Tutorial");
      holder->SetActive(false);
      script = holder->AddComponent<Tutorial>();
      for (int i = 0; i < 3; ++i) {
        GameObject* g = AddBox(scene, "Gate", {i * 10.0f, 1.5f, 10}, {4, 3, 0.5f});
        gates[i] = g->AddComponent<Gate>();
      }
      script->m_gate1 = gates[0];
      script->m_gate2 = gates[1];
      script->m_gate3 = gates[2];
      script->m_mazeNavMesh = surfaceObject->GetComponent<NavMeshSurface>();
    });
    // The gates stand in the walls' line only once the mesh knows them.
    surfaceObject->GetComponent<NavMeshSurface>()->BuildNavMesh();
    for (int i = 0; i < 3; ++i) {
      tombs[i] = AddTomb({-10.0f + 10.0f * i, 0, 30});
      tombs[i]->SetEnabled(false);
    }
    script->spawner1 = tombs[0];
    script->spawner2 = tombs[1];
    script->spawner3 = tombs[2];
    first = AddZombie({6, 0, 4});
    script->zombie1 = first;
    gm()->m_numEnemySpawners = 3;
    gm()->m_levelStarted = true;
    script->gameObject()->SetActive(true);
    Frames(1);
  }

  GameObject* AddBox(Scene& scene, const char* name, Vec3 at, Vec3 size) {
    GameObject* g = scene.CreateObject(name, &surfaceObject->transform());
    g->transform().SetPosition(at);
    g->AddComponent<BoxCollider>()->size = size;
    return g;
  }

  static bool PathComplete(Vec3 from, Vec3 to) {
    NavMeshPath path;
    return Navigation::CalculatePath(from, to, path) && path.status == NavMeshPathStatus::Complete;
  }

  void Destroy(Spawner* tomb) { tomb->GetDamage(tomb->m_health); }

  GameObject* surfaceObject = nullptr;
  Tutorial* script = nullptr;
  Gate* gates[3] = {};
  Spawner* tombs[3] = {};
  Zombie* first = nullptr;
};

TEST_F(TutorialTest, EachStepOpensItsGatesAndWakesItsTombsInOrder) {
  LoadTutorial();
  EXPECT_FALSE(PathComplete({0, 0, 0}, kBehind)) << "a closed gate is a wall";
  RunFor(5);
  EXPECT_EQ(script->m_phase, 0);

  first->GetDamage(100);
  Frames(1);
  EXPECT_EQ(script->m_phase, 1);
  EXPECT_FALSE(gates[0]->gameObject()->ActiveSelf());
  EXPECT_TRUE(gates[1]->gameObject()->ActiveSelf());
  EXPECT_TRUE(gates[2]->gameObject()->ActiveSelf());
  EXPECT_TRUE(PathComplete({0, 0, 0}, kBehind)) << "the mesh was rebuilt through the gate";
  EXPECT_TRUE(tombs[0]->Enabled());
  EXPECT_FALSE(tombs[1]->Enabled());
  EXPECT_FALSE(tombs[2]->Enabled());
  // The first tomb's timer runs from its waking: it warns 3 s later.
  RunFor(3.1);
  EXPECT_EQ(Count("Warning", tombs[0]->gameObject()), 1);
  EXPECT_EQ(Count("Warning", tombs[1]->gameObject()), 0);

  Destroy(tombs[0]);
  Frames(1);
  EXPECT_EQ(script->m_phase, 2);
  EXPECT_FALSE(gates[1]->gameObject()->ActiveSelf());
  EXPECT_FALSE(gates[2]->gameObject()->ActiveSelf());
  EXPECT_TRUE(tombs[1]->Enabled());
  EXPECT_TRUE(tombs[2]->Enabled());
  EXPECT_TRUE(PathComplete({0, 0, 0}, {10, 0, 20}));
}

TEST_F(TutorialTest, OneOfTheLastTwoTombsChangesNothingEvenDestroyedEarly) {
  LoadTutorial();
  // Tomb 2 is shot while still asleep, before anything else.
  Destroy(tombs[1]);
  Frames(2);
  EXPECT_EQ(script->m_phase, 0);
  EXPECT_FALSE(tombs[2]->Enabled());

  first->GetDamage(100);
  Frames(1);
  Destroy(tombs[0]);
  RunFor(8);  // tomb 2 has sunk and gone by now
  EXPECT_EQ(script->m_phase, 2);
  EXPECT_EQ(gm()->m_numEnemySpawners, 1);
  EXPECT_FALSE(Prefs::HasKey(PrefKeys::TUTORIALIZED));
  EXPECT_FALSE(gm()->LevelWon());

  Destroy(tombs[2]);
  Frames(1);
  EXPECT_EQ(gm()->m_numEnemySpawners, 0);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::TUTORIALIZED, 0), 1);
  RunFor(3.1);
  EXPECT_TRUE(gm()->LevelWon());
}

TEST_F(TutorialTest, TheLastStepKillsTheLivingOnceAndEveryLaterZombieTheNextFrame) {
  LoadTutorial();
  first->GetDamage(100);
  Frames(1);
  Destroy(tombs[0]);
  Frames(1);
  Zombie* alive = AddZombie({-6, 0, 4}, kTough);
  Zombie* dead = AddZombie({6, 0, -4});
  dead->GetDamage(100);
  Frames(1);
  const int goldBefore = gm()->m_gold;
  const int countBefore = gm()->m_numEnemies;

  Destroy(tombs[1]);
  Destroy(tombs[2]);
  Frames(1);
  EXPECT_TRUE(alive->m_dead);
  EXPECT_EQ(gm()->m_gold, goldBefore + 20 + 5) << "two tombs, and the living zombie's loot";
  EXPECT_EQ(gm()->m_numEnemies, countBefore - 1) << "the corpses are not killed again";
  EXPECT_EQ(Prefs::GetInt(PrefKeys::TUTORIALIZED, 0), 1);

  // A zombie raised afterwards (a tomb's pending spawn) dies on the next frame.
  Zombie* late = AddZombie({0, 0, 6});
  Frames(1);
  EXPECT_TRUE(late->m_dead);
  EXPECT_EQ(gm()->m_numEnemies, countBefore - 1);
}

// The game's tutorial scene as built.
class TutorialScene : public LevelFixture {
 protected:
  static bool Reachable(Vec3 from, Vec3 to) {
    NavMeshPath path;
    return Navigation::CalculatePath(from, to, path) && path.status == NavMeshPathStatus::Complete;
  }
};

TEST_F(TutorialScene, TheMapStartsClosedAndIsWonByItsThreeSteps) {
  LoadLevel(EScene::Tutorial, 1);
  Tutorial* script = SceneManager::FindObjectOfType<Tutorial>();
  ASSERT_NE(script, nullptr);
  Enemy* first = script->zombie1.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(gm()->m_numEnemies, 1);
  EXPECT_EQ(gm()->m_numEnemySpawners, 3);
  for (const Ref<Spawner>* s : {&script->spawner1, &script->spawner2, &script->spawner3}) {
    ASSERT_TRUE(*s);
    EXPECT_FALSE((*s)->Enabled());
  }
  TutorialHints* hints = SceneManager::FindObjectOfType<TutorialHints>();
  ASSERT_NE(hints, nullptr);
  EXPECT_EQ(hints->m_text->Text(), TutorialHints::FIRST_ZOMBIE);
  const Vec3 start = hero()->transform().Position();
  for (const Vec3& behind : TutorialMap::BEHIND_GATES)
    EXPECT_FALSE(Reachable(start, behind));

  first->GetDamage(100);
  Frames(1);
  EXPECT_TRUE(Reachable(start, TutorialMap::BEHIND_GATES[0]));
  EXPECT_FALSE(Reachable(start, TutorialMap::BEHIND_GATES[1]));
  EXPECT_EQ(hints->m_text->Text(), TutorialHints::FIRST_TOMB);
  script->spawner1->GetDamage(100);
  Frames(1);
  EXPECT_TRUE(Reachable(start, TutorialMap::BEHIND_GATES[1]));
  EXPECT_TRUE(Reachable(start, TutorialMap::BEHIND_GATES[2]));
  script->spawner2->GetDamage(100);
  Frames(1);
  EXPECT_EQ(hints->m_text->Text(), TutorialHints::LAST_TOMB);
  script->spawner3->GetDamage(100);
  Frames(2);
  EXPECT_EQ(hints->m_text->Text(), TutorialHints::DONE);
  RunFor(3.1);
  EXPECT_TRUE(gm()->LevelWon());
  EXPECT_FALSE(hints->m_banner->ActiveSelf()) << "the level's end panel takes over";
  EXPECT_EQ(Prefs::GetInt(PrefKeys::LEVEL, 0), 2);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::TUTORIALIZED, 0), 1);
}

}  // namespace
}  // namespace ts::test
