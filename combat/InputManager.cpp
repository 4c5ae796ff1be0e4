/*
 * Each frame handles the keys first and then the primary press, sending both to the game manager
 * and the hero that Start looked up once. A press passes through a chain of early returns, so it
 * reaches the hero only with the level unfinished, the game not paused and no UI control claiming
 * it.
 */
#include "combat/InputManager.h"

#include "base/Singleton.h"
#include "combat/Hero.h"
#include "game/CanvasManager.h"
#include "game/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UiHit.h"
#include "services/SoundManager.h"

namespace ts {

Ref<InputManager> InputManager::instance;
InputManager* InputManager::bare_ = nullptr;

InputManager* InputManager::get() {
  return Singleton::LiveOrBare(instance, bare_);
}

void InputManager::Awake() {
  Singleton::Register(instance, this);
}

void InputManager::Start() {
  GameManager* gm = GameManager::get();
  m_gameManager = gm;
  // The hero is copied here once, so the game manager must already hold it; without one, F, G and
  // H do nothing and presses never walk or target.
  m_hero = gm->m_hero;
}

void InputManager::Update() {
  // Runs before the press is read: if Escape pauses in the same frame as a press, the press finds
  // the game paused and resumes it.
  HandleKeys();

  GameManager* gm = m_gameManager.get();
  if (!gm) return;
  if (!Input::GetButtonDown(FIRE_BUTTON) || gm->m_levelFinished) {
    gm->CheckEndGame();
    return;
  }
  // A press while paused only resumes the game.
  if (gm->m_paused) {
    gm->UnpauseGame();
    return;
  }
  // The first press starts the level and then acts like any other.
  if (!gm->m_levelStarted) gm->StartLevel();
  // Tested after StartLevel, so a first press on a UI control still starts the level.
  if (PressBelongsToUi()) return;
  if (Hero* hero = m_hero.get()) hero->CheckRayCastTargetedEnemy();
}

void InputManager::HandleKeys() {
  Hero* hero = m_hero.get();
  if (hero && Input::GetKeyDown(KeyCode::F)) hero->Shoot();
  if (hero && Input::GetKeyDown(KeyCode::G))
    StartRoutine("StartGrenadeLaunchment", hero->StartGrenadeLaunchment());
  if (hero && Input::GetKeyDown(KeyCode::H) && hero->m_health < Hero::MAX_HEALTH) Heal(*hero);
  // Escape (a phone's back button too) pauses a level in play and resumes a paused one.
  if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Back))
    if (GameManager* gm = m_gameManager.get(); gm && !gm->m_levelFinished) {
      if (gm->m_paused)
        gm->UnpauseGame();
      else
        gm->PauseGame();
    }
  if (Input::GetKeyDown(KeyCode::J)) {
    if (SoundManager* sm = SoundManager::get()) sm->PlaySFX(sm->m_alteredStateClip);
    if (GameManager* gm = m_gameManager.get()) {
      gm->m_lastKillTime = Time::RealtimeSinceStartup() + KILLING_SPREE_KEY_EXTRA_TIME;
      StartRoutine("KillingSpree", gm->KillingSpree());
    }
  }
}

// The medkit's effect without a medkit: no stock, no powerup lockout, nothing saved.
void InputManager::Heal(Hero& hero) {
  hero.m_health += 1;
  CanvasManager::get()->AddHPHearth();
  if (SoundManager* sm = SoundManager::get()) sm->PlaySFX(sm->m_heartBeatClip);
  GameManager* gm = m_gameManager.get();
  if (const GameObject* prefab = gm ? gm->m_healingParticlesPrefab.get() : nullptr) {
    GameObject* effect = GameObject::Instantiate(prefab, &hero.transform());
    Vec3 p = effect->transform().LocalPosition();
    // Added to the copy's own local height, not replacing it: 1 becomes 4.
    p.y += HEALING_PARTICLES_HEIGHT;
    effect->transform().SetLocalPosition(p);
  }
}

bool InputManager::PressBelongsToUi() {
  const Vec2 pointer = Input::MousePosition();
  if (!UiHit::IsPointerOverUi(pointer)) return false;
  // Being over the UI is not enough; a press on untagged widgets alone goes on to the play field.
  for (const GameObject* widget : UiHit::RaycastUi(pointer))
    if (widget->CompareTag(PROPAGATION_STOPPER_TAG)) return true;
  return false;
}

void InputManager::Reflect(Fields& f) {
  f("m_gameManager", m_gameManager);
  f("m_hero", m_hero);
}

}  // namespace ts
