/*
 * Simulates one particle effect on the CPU. Play seeds the generator and emits the first burst;
 * each Advance then ages and moves the particles, emits new ones and returns true in the step
 * where the effect ends. Advance does not apply the stop action itself: that is Finish. Three
 * flags track the run: emitting while new particles are due, playing until the end or a Stop, and
 * alive until the last particle is gone.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

namespace ts {

// Effects draw from their own generators, seeded in play order, so they never take numbers from
// the game's shared random source (a level plays the same with or without its effects).
uint32_t ParticleSystem::playCounter_ = 0;

namespace {
constexpr Vec3 kGravity{0, -9.81f, 0};

// Scrambles the play counter so that neighbouring plays get unlike seeds. Zero is replaced by 1
// because xorshift would return zero for ever from it.
uint32_t Mix(uint32_t x) {
  x += 0x9e3779b9u;
  x = (x ^ (x >> 16)) * 0x85ebca6bu;
  x = (x ^ (x >> 13)) * 0xc2b2ae35u;
  x ^= x >> 16;
  return x ? x : 1u;
}
}  // namespace

float ParticleSystem::Next01() {
  // xorshift32
  uint32_t x = rt_.rng;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  rt_.rng = x;
  // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
  return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

Vec3 ParticleSystem::RandomDirection() {
  // An even spread of z together with an even angle covers the sphere evenly, without crowding at
  // the poles.
  float z = Next01() * 2 - 1;
  float phi = Next01() * 2 * kPi;
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// Does nothing while playing. After a Stop that kept the particles, a new run starts and the old
// particles live on beside it, still counting towards maxParticles.
void ParticleSystem::Play() {
  if (rt_.playing) return;
  rt_.rng = Mix(++playCounter_);
  rt_.time = 0;
  rt_.emitCarry = 0;
  rt_.emitting = true;
  rt_.playing = true;
  rt_.alive = true;
  Emit(burstCount);
}

// Leaves alive set, so Advance goes on moving the remaining particles and still reports the end
// once none are left.
void ParticleSystem::Stop(bool clear) {
  rt_.emitting = false;
  rt_.playing = false;
  if (clear) rt_.particles.clear();
}

void ParticleSystem::Clear() {
  rt_.particles.clear();
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  // Emission over the limit is dropped, not postponed: with a limit of 100 and 90 particles
  // living, a request for 20 adds 10.
  int room = std::max(0, maxParticles) - static_cast<int>(rt_.particles.size());
  count = std::min(count, room);
  if (count <= 0) return;
  const Transform& t = transform();
  const Mat4& world = t.LocalToWorldMatrix();
  Quat rot = t.Rotation();
  float radius = std::max(0.0f, shapeRadius);
  float cosMax = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad);
  for (int i = 0; i < count; ++i) {
    Vec3 pos, dir;
    switch (shape) {
      case Shape::Point:
        dir = RandomDirection();
        break;
      case Shape::Sphere: {
        Vec3 d = RandomDirection();
        // The cube root spreads the points evenly through the volume; a plain random factor would
        // crowd the centre. For example, 0.125 gives half the radius.
        pos = d * (radius * std::cbrt(Next01()));
        dir = d;
        break;
      }
      case Shape::Cone: {
        // The cone opens around the object's own y axis, and coneAngle is measured from that axis
        // to its side. Drawing the cosine evenly spreads directions evenly over the cap; 180
        // degrees gives the whole sphere.
        float cosT = Lerp(1.0f, cosMax, Next01());
        float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
        float phi = Next01() * 2 * kPi;
        dir = {sinT * std::cos(phi), cosT, sinT * std::sin(phi)};
        // The square root does for the base disc what the cube root does for the sphere.
        float rr = radius * std::sqrt(Next01());
        float a = Next01() * 2 * kPi;
        pos = {rr * std::cos(a), 0, rr * std::sin(a)};
        break;
      }
    }
    Particle p;
    float speed = Sample(startSpeed);
    if (worldSpace) {
      p.position = world.MultiplyPoint(pos);
      // Only the rotation is applied, so the object's scale moves the starting points but does not
      // change the speed.
      p.velocity = (rot * dir) * speed;
    } else {
      p.position = pos;
      p.velocity = dir * speed;
    }
    // A lifetime above zero keeps age divided by lifetime valid in ColorOf and SizeOf.
    p.lifetime = std::max(1e-3f, Sample(startLifetime));
    p.size = std::max(0.0f, Sample(startSize));
    rt_.particles.push_back(p);
  }
}

bool ParticleSystem::Advance(float dt) {
  if (!rt_.alive) return false;
  // Age and move the live particles.
  Vec3 g = kGravity * gravityModifier;
  // Local particles move in the object's axes, so gravity is turned into them to keep pulling down
  // in the world.
  if (!worldSpace) g = transform().Rotation().Inverse() * g;
  auto& ps = rt_.particles;
  size_t kept = 0;
  for (size_t i = 0; i < ps.size(); ++i) {
    Particle p = ps[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    // Survivors are moved down over the dead in place, which keeps their order and needs no second
    // array.
    ps[kept++] = p;
  }
  ps.resize(kept);

  if (rt_.emitting) {
    float d = std::max(0.0f, duration);
    float before = rt_.time;
    rt_.time += dt;
    // Only the part of the step within the duration emits: going from 4.75 to 5.25 with a duration
    // of 5 counts 0.25.
    float emitTime = std::min(rt_.time, d) - std::min(before, d);
    rt_.emitCarry += std::max(0.0f, emissionRate) * emitTime;
    // The fraction is carried over so that low rates still emit: at 10 per second and steps of
    // 0.0625, the carry is 0.625, then 1.25, which emits one and keeps 0.25.
    int n = static_cast<int>(rt_.emitCarry);
    rt_.emitCarry -= static_cast<float>(n);
    Emit(n);
    if (rt_.time >= d) {
      // A zero duration must not loop, since the wrapping below would never finish. A step
      // spanning several rounds still gives one burst.
      if (loop && d > 0) {
        while (rt_.time >= d) rt_.time -= d;
        Emit(burstCount);
      } else {
        rt_.emitting = false;
      }
    }
  }
  // Clearing alive makes later calls return early, so the end is reported once per play.
  if (!rt_.emitting && ps.empty()) {
    rt_.playing = false;
    rt_.alive = false;
    return true;
  }
  return false;
}

void ParticleSystem::Finish() {
  GameObject* g = gameObject();
  if (!g || IsDestroyed()) return;
  switch (stopAction) {
    case StopAction::None:
      break;
    case StopAction::Disable:
      g->SetActive(false);
      break;
    case StopAction::Destroy:
      GameObject::Destroy(g);
      break;
  }
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return worldSpace ? p.position : transform().TransformPoint(p.position);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  return Color::Lerp(startColor, endColor, Clamp01(p.age / p.lifetime));
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return p.size * Lerp(sizeOverLifeStart, sizeOverLifeEnd, Clamp01(p.age / p.lifetime));
}

void ParticleSystem::Reflect(Fields& f) {
  f("playOnAwake", playOnAwake);
  f("loop", loop);
  f("duration", duration);
  f("burstCount", burstCount);
  f("emissionRate", emissionRate);
  f("maxParticles", maxParticles);
  f("startLifetimeMin", startLifetime.min);
  f("startLifetimeMax", startLifetime.max);
  f("startSpeedMin", startSpeed.min);
  f("startSpeedMax", startSpeed.max);
  f("startSizeMin", startSize.min);
  f("startSizeMax", startSize.max);
  f("sizeOverLifeStart", sizeOverLifeStart);
  f("sizeOverLifeEnd", sizeOverLifeEnd);
  f("startColor", startColor);
  f("endColor", endColor);
  f("gravityModifier", gravityModifier);
  f("shape", shape);
  f("shapeRadius", shapeRadius);
  f("coneAngle", coneAngle);
  f("worldSpace", worldSpace);
  f("stopAction", stopAction);
  f("material", material);
  f.method("Play", &ParticleSystem::Play);
  f.method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::OnEnable() {
  if (Scene* s = GetScene()) s->System<RenderSystem>().Add(this);
  // An effect switched off midway keeps its state and carries on when enabled again; only one that
  // has ended, or never ran, starts here.
  if (playOnAwake && !rt_.alive) Play();
}

void ParticleSystem::OnDisable() {
  if (renderSystem_) renderSystem_->Remove(this);
}

}  // namespace ts
