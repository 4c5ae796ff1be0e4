// Physics: one fixed step of a full-size maze level, and the ray casts the hero makes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MeshData.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/detail/EngineAccess.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace ts {
namespace {

constexpr int kCells = 11;
constexpr float kCell = 6;
constexpr float kSize = kCells * kCell;

Vec3 RandomShotStart() {
  return {Random::Range(0.0f, kSize), 1.2f, Random::Range(0.0f, kSize)};
}

// Like a game bullet it is done on touching a wall; here it starts again somewhere else.
class BenchBullet : public Component {
  TS_COMPONENT(BenchBullet)
 public:
  void OnTriggerEnter(Collider& other) override {
    if (other.CompareTag("Wall")) transform().SetPosition(RandomShotStart());
  }
};

// The largest maze: a floor mesh of 11 x 11 cells, 200 wall boxes on the cell edges, zombies
// walking (kinematic capsules moved by their transforms), bullets flying (trigger spheres on
// bodies without gravity, done on touching a wall) and the hero with its sensing trigger.
struct Level {
  std::unique_ptr<Scene> scene;
  std::vector<Transform*> zombies;
  std::vector<Vec3> headings;
  std::vector<Rigidbody*> bullets;
  PhysicsWorld* world = nullptr;

  Level(int zombieCount, int bulletCount) : scene(std::make_unique<Scene>("bench")) {
    Random::InitState(7);
    Scene& s = *scene;
    auto mesh = std::make_shared<MeshData>();
    mesh->name = "floor";
    for (int r = 0; r <= kCells; ++r)
      for (int c = 0; c <= kCells; ++c) mesh->positions.push_back({c * kCell, 0, r * kCell});
    for (int r = 0; r < kCells; ++r)
      for (int c = 0; c < kCells; ++c) {
        uint32_t a = r * (kCells + 1) + c, b = a + 1, d = a + kCells + 1, e = d + 1;
        mesh->indices.insert(mesh->indices.end(), {a, d, e, a, e, b});
      }
    s.CreateObject("Floor")->AddComponent<MeshCollider>()->mesh = mesh;
    for (int i = 0; i < 200; ++i) {
      GameObject* w = s.CreateObject("Wall");
      w->SetTag("Wall");
      bool alongX = Random::Range(0, 2) == 0;
      float a = Random::Range(0, kCells) * kCell + kCell / 2,
            b = Random::Range(0, kCells + 1) * kCell;
      w->transform().SetPosition(alongX ? Vec3{a, 1.5f, b} : Vec3{b, 1.5f, a});
      w->AddComponent<BoxCollider>()->size = alongX ? Vec3{kCell, 3, 0.5f} : Vec3{0.5f, 3, kCell};
    }
    for (int i = 0; i < zombieCount; ++i) {
      GameObject* z = s.CreateObject("Zombie");
      z->transform().SetPosition(
          {Random::Range(1.0f, kSize - 1), 0.9f, Random::Range(1.0f, kSize - 1)});
      auto* cap = z->AddComponent<CapsuleCollider>();
      cap->radius = 0.4f;
      cap->height = 1.8f;
      z->AddComponent<Rigidbody>()->isKinematic = true;
      zombies.push_back(&z->transform());
      Vec2 d = Random::InsideUnitCircle();
      headings.push_back(Vec3{d.x, 0, d.y}.Normalized() * 0.04f);  // 2 units/s
    }
    GameObject* hero = s.CreateObject("Hero");
    hero->transform().SetPosition({kSize / 2, 0.9f, kSize / 2});
    hero->AddComponent<CapsuleCollider>();
    hero->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* sense = s.CreateObject("Sense", &hero->transform());
    auto* senseSphere = sense->AddComponent<SphereCollider>();
    senseSphere->radius = 8;
    senseSphere->isTrigger = true;
    for (int i = 0; i < bulletCount; ++i) {
      GameObject* b = s.CreateObject("Bullet");
      b->transform().SetPosition(RandomShotStart());
      b->AddComponent<BenchBullet>();
      auto* sphere = b->AddComponent<SphereCollider>();
      sphere->radius = 0.1f;
      sphere->isTrigger = true;
      Rigidbody* rb = b->AddComponent<Rigidbody>();
      rb->useGravity = false;
      rb->mass = 0.1f;
      Vec2 d = Random::InsideUnitCircle();
      rb->SetVelocity(Vec3{d.x, 0, d.y}.Normalized() * 20);
      bullets.push_back(rb);
    }
    s.Awaken();
    world = &s.System<PhysicsWorld>();
    for (int i = 0; i < 10; ++i) Step();
  }

  void Step() {
    for (size_t i = 0; i < zombies.size(); ++i) {
      Vec3 p = zombies[i]->Position() + headings[i];
      if (p.x < 1 || p.x > kSize - 1) headings[i].x = -headings[i].x;
      if (p.z < 1 || p.z > kSize - 1) headings[i].z = -headings[i].z;
      zombies[i]->SetPosition(p);
    }
    for (Rigidbody* b : bullets) {
      Vec3 p = b->transform().Position();
      if (p.x < 0 || p.x > kSize || p.z < 0 || p.z > kSize)  // a new shot somewhere in the maze
        b->transform().SetPosition(RandomShotStart());
    }
    detail::EngineAccess::FixedStep(*scene, 0.02f);
  }
};

void RunSteps(benchmark::State& state, int zombies, int bullets) {
  Level level(zombies, bullets);
  for (auto _ : state) level.Step();
  state.counters["colliders"] = static_cast<double>(level.world->ColliderCount());
  state.counters["pairs"] = static_cast<double>(level.world->ContactPairCount());
}

// One fixed step with N zombies and 50 bullets.
void BM_PhysicsStep(benchmark::State& state) {
  RunSteps(state, static_cast<int>(state.range(0)), 50);
}
BENCHMARK(BM_PhysicsStep)->Arg(60)->Arg(250)->Unit(benchmark::kMicrosecond);

// The busiest level there can be: 250 zombies and 100 bullets.
void BM_PhysicsStepCrowded(benchmark::State& state) {
  RunSteps(state, 250, 100);
}
BENCHMARK(BM_PhysicsStepCrowded)->Unit(benchmark::kMicrosecond);

// A line-of-sight ray from the hero to a zombie across the maze, walls in the way.
void BM_Raycast(benchmark::State& state) {
  Level level(60, 50);
  const Vec3 from{kSize / 2, 1, kSize / 2};
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    Vec3 to = level.zombies[i++ % level.zombies.size()]->Position();
    RaycastHit hit;
    hits += level.world->Raycast(from, to - from, hit, Distance(from, to), Layers::kAll, Layers::kAll);
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ts
