/*
 * Assembles one wired zombie object to be copied, and fetches the table of kinds it carries. Build
 * makes the life-bar segment as a root of its own, then the zombie root with its two children,
 * then the components; the Zombie component comes last because it is given pointers to parts made
 * before it. GameTable turns a failed read into an empty table and a request to quit, so its
 * callers get a table either way.
 */
#include "content/enemies/ZombieTemplate.h"

#include "content/audio/SoundNames.h"
#include "content/enemies/ZombiesConfigReader.h"
#include "content/models/MeshBuilder.h"
#include "content/models/ZombieAnimations.h"
#include "content/models/ZombieModel.h"
#include "enemies/Zombie.h"
#include "enemies/ZombieLifebar.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace ts {

namespace {

// A sound the library does not have gives null instead of a load attempt, and the zombie is built
// without it.
std::shared_ptr<const AudioClip> Clip(const char* path) {
  return AudioClips::Has(path) ? AudioClips::Load(path) : nullptr;
}

// One life-bar segment: a thin bar one unit wide along x, coloured per renderer. Only its front,
// back and top: the bar keeps its world rotation and the camera looks down on it, so its ends
// are edge-on and its underside out of sight, and a crowd's bars are hundreds of segments.
MeshPtr SegmentMesh() {
  const Color c = Color::White();
  MeshBuilder b("Zombie/LifebarSegment");
  // The sizes depend on each other: the two faces stand 0.04 apart, which is the depth of the top,
  // and the top lies at 0.07, half the height of 0.14.
  b.Quad(1.0f, 0.14f, c, MeshBuilder::Place({0, 0, 0.02f}));
  b.Quad(1.0f, 0.14f, c, MeshBuilder::Place({0, 0, -0.02f}, {0, 180, 0}));
  b.Plane(1.0f, 0.04f, c, MeshBuilder::Place({0, 0.07f, 0}));
  return b.Build();
}

GameObject* BuildSegment(Scene& store) {
  GameObject* g = store.CreateObject(ZombieTemplate::SEGMENT_NAME);
  // Made on the first call and shared by later segments, so a change to this mesh or material
  // shows on them all.
  static const MeshPtr mesh = SegmentMesh();
  static const MaterialPtr material =
      Material::Create(Material::Kind::Unlit, Color::White(), nullptr, "ZombieLifebar");
  MeshRenderer* r = g->AddComponent<MeshRenderer>(mesh, material);
  r->castShadows = false;
  r->receiveShadows = false;
  return g;
}

}  // namespace

// A negative answer from Layers becomes layer 0, so the result can go straight to SetLayer.
int ZombieTemplate::EnsureLayer(const char* name, int preferred) {
  int layer = Layers::Ensure(name, preferred);
  return layer < 0 ? 0 : layer;
}

Zombie* ZombieTemplate::Build(Scene& store, const char* name,
                              std::shared_ptr<const ZombiesConfig> table,
                              GameObject* deathParticles) {
  const int enemyLayer = EnsureLayer("Enemy", 9);
  const int tapLayer = EnsureLayer("EnemyTap", 10);
  GameObject* segment = BuildSegment(store);

  GameObject* root = store.CreateObject(name);
  root->SetTag("Enemy");
  root->SetLayer(enemyLayer);

  // Child 0: the tap target holding the model variants.
  GameObject* model = store.CreateObject("Model", &root->transform());
  model->SetTag("EnemyTap");
  model->SetLayer(tapLayer);
  auto* tap = model->AddComponent<CapsuleCollider>();
  tap->isTrigger = true;
  // Measured from the feet, this capsule runs from -0.05 to 2.25, up to the life bar's height,
  // while the body below runs from 0 to 1.8 and is 0.35 in radius. A near miss with the finger
  // still picks the zombie.
  tap->radius = 0.6f;
  tap->height = 2.3f;
  tap->center = {0, 1.1f, 0};
  ZombieModel::BuildVariants(store, &model->transform());

  // Child 1: the life bar.
  GameObject* barObject = store.CreateObject("Lifebar", &root->transform());
  barObject->transform().SetLocalPosition({0, LIFEBAR_HEIGHT, 0});
  auto* bar = barObject->AddComponent<ZombieLifebar>();
  bar->m_lifebarSegmentPrefab = segment;
  bar->fixedWorldRotation = true;

  auto* agent = root->AddComponent<NavMeshAgent>();
  agent->radius = 0.4f;
  agent->height = 1.8f;
  agent->stoppingDistance = STOPPING_DISTANCE;
  root->AddComponent<AudioSource>();
  auto* body = root->AddComponent<CapsuleCollider>();
  body->radius = 0.35f;
  body->height = 1.8f;
  body->center = {0, 0.9f, 0};
  auto* rb = root->AddComponent<Rigidbody>();
  // Kinematic and without gravity, so that physics does not push or drop the body while the agent
  // steers it.
  rb->isKinematic = true;
  rb->useGravity = false;
  auto* animator = root->AddComponent<Animator>();
  animator->controller = ZombieAnimations::Controller();
  animator->cullWhenFar = true;  // zombies far off the screen are not posed

  auto* zombie = root->AddComponent<Zombie>();
  // The table is moved from here on, so `table` must not be used below this line.
  zombie->zombiesConfig = std::move(table);
  zombie->m_lifeBar = bar;
  zombie->m_gargleClip = Clip(SoundNames::ZOMBIE_GARGLE);
  zombie->m_attackClip = Clip(SoundNames::ZOMBIE_BITE);
  zombie->m_deathParticles = deathParticles;
  return zombie;
}

std::shared_ptr<const ZombiesConfig> ZombieTemplate::GameTable() {
  std::string error;
  if (auto table = ZombiesConfigReader::Default(&error)) return table;
  Log::Error(error);
  Application::Quit();
  // Quit only asks the program to stop and control comes back here, so callers still need a table
  // they can read without a null check.
  return std::make_shared<ZombiesConfig>();
}

}  // namespace ts
