#pragma once
// The hero's particle effects:
//   - the press effects, templates of the store that play when copied and remove themselves:
//     the floor tap (a pale ring where the hero will walk), the attack mark over a picked
//     target (a red flare), the unreachable mark over an enemy the hero cannot see (a grey puff
//     that sinks) and the healing sparkle that rises over the hero;
//   - the fireworks under the main camera: bursts of coloured sparks in front of the camera,
//     inactive until the level-won celebration fires them (they stay for a second round).
namespace ts {

class GameObject;
class Scene;

class HeroEffects {
 public:
  static constexpr int FIREWORK_COUNT = 5;

  // Dresses the store's tap, attack, unreachable and healing templates that are still empty
  // (the template store does, as it builds its templates).
  static void Dress(Scene& store);
  // FIREWORK_COUNT inactive fireworks under `holder`, a child of the main camera.
  static void AddFireworks(Scene& scene, GameObject& holder);
};

}  // namespace ts
