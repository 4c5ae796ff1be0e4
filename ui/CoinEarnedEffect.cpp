#include "ui/CoinEarnedEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "services/SoundManager.h"

namespace ts {

namespace {

// Coins that have started in the frame `fanFrame` (its real time too: frame numbers start
// again when the engine is reset).
uint64_t fanFrame = ~uint64_t{0};
float fanTime = -1;
int fanCount = 0;

// Jingles of `clip` still sounding on the effects source, and whether one of them started in
// this frame (the voice has not been advanced past its start yet).
struct Jingles {
  int sounding = 0;
  bool startedThisFrame = false;
};
Jingles Sounding(const AudioSource& sfx, const std::shared_ptr<const AudioClip>& clip) {
  Jingles j;
  for (const auto& shot : sfx.Voice().OneShots())
    if (shot.clip == clip) {
      ++j.sounding;
      if (shot.time <= 0) j.startedThisFrame = true;
    }
  return j;
}

}  // namespace

void CoinEarnedEffect::Start() {
  startRealTime_ = Time::RealtimeSinceStartup();
  TryJingle();
  GameObject::Destroy(gameObject(), m_duration);
  if (const Camera* camera = Camera::Main()) transform().LookAt(camera->transform().Position());
  if (fanFrame != Time::FrameCount() || fanTime != startRealTime_) {
    fanFrame = Time::FrameCount();
    fanTime = startRealTime_;
    fanCount = 0;
  }
  const int k = fanCount++;
  if (m_spread > 0 && k > 0)
    if (GameObject* look = gameObject()->GetChild(0)) {
      // A sunflower spiral: even spacing for any number of coins, the first in the middle.
      const float angle = 2.39996f * static_cast<float>(k);
      const float r = m_spread * std::min(1.0f, std::sqrt(static_cast<float>(k) / 10.0f));
      look->transform().SetLocalPosition({r * std::cos(angle), r * std::sin(angle), 0});
    }
}

bool CoinEarnedEffect::TryJingle() {
  if (jingled_ || gaveUp_) return jingled_;
  if (Time::RealtimeSinceStartup() - startRealTime_ > JINGLE_PATIENCE) {
    gaveUp_ = true;
    return false;
  }
  SoundManager* sm = SoundManager::get();
  AudioSource* sfx = sm ? sm->m_SFXSource.get() : nullptr;
  if (!sfx || !sm->m_purchaseClip) {
    gaveUp_ = true;  // nothing to play
    return false;
  }
  const Jingles now = Sounding(*sfx, sm->m_purchaseClip);
  if (now.startedThisFrame || now.sounding >= MAX_SIMULTANEOUS_JINGLES) return false;
  sm->PlaySFX(sm->m_purchaseClip);
  jingled_ = true;
  return true;
}

void CoinEarnedEffect::Update() {
  const float dt = Time::DeltaTime();
  if (!jingled_ && !gaveUp_) TryJingle();
  m_currentTime += dt;
  transform().Translate(Vec3::Up() * (m_currentTime / m_duration * dt), true);
}

void CoinEarnedEffect::Reflect(Fields& f) {
  f("m_duration", m_duration);
  f("m_currentTime", m_currentTime);
  f("m_spread", m_spread);
}

}  // namespace ts
