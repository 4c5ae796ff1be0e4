#pragma once
// Billboard particle effects (muzzle flashes, hits, blood, explosions, fireworks). Particles are
// simulated in game time by the scene's RenderSystem, also headless, so an effect's state can be
// tested without a window; the renderer draws them as camera-facing quads.
//
// Playback: Play() starts (a burst of `burstCount` at once, then `emissionRate` per second for
// `duration` seconds, again and again with `loop`); Stop() ends the emission and lets the
// particles live out; when nothing is left the `stopAction` runs — Destroy removes the object,
// so effect templates copied per use remove themselves. With `playOnAwake` the effect plays
// whenever its object becomes active.
//
// Shapes, in the object's space: Point (from the centre in every direction), Sphere (from inside
// a sphere of `shapeRadius`, outwards), Cone (from a disc of `shapeRadius` around the local up
// axis, within `coneAngle` degrees of it). With `worldSpace` (the default) particles keep their
// world position once emitted; without it they move with the object.
//
// Units: seconds of game time, world units, degrees; sizes are quad widths in world units.
// Limits: `maxParticles` live particles per effect (emission beyond is dropped). Cost: a few dozen
// flops per live particle and frame, and one quad each in the transparent pass; an effect
// with no live particles costs a check.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace ts {

class RenderSystem;

class ParticleSystem : public Component {
  TS_COMPONENT(ParticleSystem)

 public:
  struct Range {
    float min = 0, max = 0;
  };
  enum class Shape { Point, Sphere, Cone };
  enum class StopAction { None, Disable, Destroy };
  struct Particle {
    Vec3 position;  // world space, or the object's space without worldSpace
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
  };

  bool playOnAwake = true;
  bool loop = false;
  float duration = 1;           ///< seconds of emission per pass
  int burstCount = 10;          ///< emitted at once at the start of each pass, ≥ 0
  float emissionRate = 0;       ///< particles per second during the pass, ≥ 0
  int maxParticles = 500;       ///< live particles at most
  Range startLifetime{1, 1};    ///< seconds, drawn uniformly from the range per particle
  Range startSpeed{1, 3};       ///< world units per second
  Range startSize{0.3f, 0.5f};  ///< quad width, world units
  float sizeOverLifeStart = 1;  ///< size multiplier at birth …
  float sizeOverLifeEnd = 1;    ///< … and at death (linear in between)
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};  // colour over life: startColor → endColor
  float gravityModifier = 0;   ///< × (0, −9.81, 0) world units per second²
  Shape shape = Shape::Sphere;
  float shapeRadius = 0.2f;  ///< world units (object space)
  float coneAngle = 25;      ///< degrees from the local up axis
  bool worldSpace = true;
  StopAction stopAction = StopAction::None;
  MaterialPtr material;  // a Particle material; none: soft additive white dots

  void Play();
  // Stops emitting; with `clear` the live particles vanish too.
  void Stop(bool clear = false);
  void Clear();
  // From Play() until the emission is over and every particle has died, or until Stop().
  bool IsPlaying() const { return rt_.playing; }
  bool IsEmitting() const { return rt_.emitting; }
  // Playing or with particles still alive.
  bool IsAlive() const { return rt_.playing || !rt_.particles.empty(); }
  size_t ParticleCount() const { return rt_.particles.size(); }
  float PlaybackTime() const { return rt_.time; }
  const std::vector<Particle>& Particles() const { return rt_.particles; }

  Vec3 WorldPosition(const Particle& p) const;
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;
  // Emits `count` particles now (counts towards maxParticles).
  void Emit(int count);

  void Reflect(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The scene's RenderSystem advances every registered effect once a frame and runs the stop
  // actions of those that finished.
  friend class RenderSystem;
  // Advances by `dt` of game time; true when the effect has just finished.
  bool Advance(float dt);
  // Runs the stop action of a finished effect.
  void Finish();
  float Next01();
  float Sample(Range r) { return Lerp(r.min, r.max, Next01()); }
  Vec3 RandomDirection();
  struct Runtime {
    std::vector<Particle> particles;
    float time = 0;
    float emitCarry = 0;
    bool emitting = false;
    bool playing = false;
    bool alive = false;  // played and not yet finished
    uint32_t rng = 1;
  };
  // Runtime state, not listed in Reflect(): a copy starts registered nowhere, with no playback.
  // Where the scene's RenderSystem lists this component (nullptr: not registered).
  RenderSystem* renderSystem_ = nullptr;
  size_t renderIndex_ = 0;
  Runtime rt_;
  static uint32_t playCounter_;
};

}  // namespace ts
