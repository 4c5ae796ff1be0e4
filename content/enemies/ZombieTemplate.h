#pragma once
// The zombie template that tombs and the boss copy, and the table of zombie kinds it carries.
//
//   Zombie (root)      tag and layer "Enemy": Zombie, NavMeshAgent, AudioSource, the body
//                      (CapsuleCollider) on a kinematic Rigidbody, Animator (zombie controller)
//     Model            tag and layer "EnemyTap": the tap target (a trigger a little larger than
//                      the body); its children are "Shared" and the model variants 1..n
//     Lifebar          ZombieLifebar, above the head; its segments are copies of the store's
//                      "ZombieLifebarSegment"
#include <memory>

#include "enemies/ZombiesConfig.h"

namespace ts {

class GameObject;
class Scene;
class Zombie;

class ZombieTemplate {
 public:
  static constexpr const char* SEGMENT_NAME = "ZombieLifebarSegment";
  static constexpr float LIFEBAR_HEIGHT = 2.25f;
  // Zombies stop this far before where they last saw the hero, well within biting distance.
  static constexpr float STOPPING_DISTANCE = 1.2f;

  // Builds the template (a root named `name`) and its life-bar segment into the store.
  static Zombie* Build(Scene& store, const char* name, std::shared_ptr<const ZombiesConfig> table,
                       GameObject* deathParticles);

  // The game's zombie table. A missing or faulty file is logged once as an error naming the
  // file, the entry and the field, the running game is asked to stop, and an empty table is
  // returned (no zombie is raised, nothing crashes).
  static std::shared_ptr<const ZombiesConfig> GameTable();

  // The layer of that name, defined in a free slot first if no one has defined it yet.
  static int EnsureLayer(const char* name, int preferred);
};

}  // namespace ts
