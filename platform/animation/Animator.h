#pragma once
// Plays an AnimatorController on a game object: keeps the parameter values, runs each layer's
// state machine, poses the limbs the clips name (paths below this object) and calls the clips'
// events as operations on this object's components. It advances in game time once per frame,
// after Update, timers and routines, so it runs the same headless as in a window.
//
// Limb paths: the first name of a path is looked up among the active descendants (the nearest
// ones, breadth first; every one of that name is posed, so a second copy of a skeleton, for
// example a detachable outfit, follows the first); the rest of the path walks down by name.
// Limbs are resolved once and held by weak handles; when a posed limb is destroyed or hidden
// (a model variant switched off) the paths are resolved again. Limbs a state does not animate
// return to the pose they had when first bound.
//
// Events call the operation on every component of this object that lists it in Reflect(); when
// none does, the nearest ancestor with a receiver gets the call.
//
// Units: seconds of game time times `speed`; a state's normalized time counts passes of its
// clip. Cost: see AnimationSystem; binding the limbs (first play, after Rebind or a lost limb)
// walks the object's hierarchy by name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ts {

class AnimationSystem;

class Animator : public Component {
  TS_COMPONENT(Animator)

 public:
  Animator() = default;

  // The shared controller; may be set or replaced at any time (the animator restarts).
  std::shared_ptr<const AnimatorController> controller;
  float speed = 1;  ///< playback multiplier of all states, transitions, events; ≥ 0 (1.2: +20 %)
  // Level of detail: beyond the animation system's focus the limbs are not posed (states,
  // transitions and events go on as ever). For crowds of creatures nobody sees far off.
  bool cullWhenFar = false;

  // Parameters. A name the controller lacks, or of another kind, is reported once and ignored;
  // reading it gives false / 0.
  void SetBool(std::string_view name, bool value);
  void SetInt(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInt(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // State of a layer (0: the base layer). Normalized time counts passes: 2.25 is a quarter
  // into the third pass of a looping state; a finished one-shot state stays at 1 or above.
  std::string_view CurrentStateName(int layer = 0) const;
  int CurrentState(int layer = 0) const;
  float NormalizedTime(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  // Jumps (Play) or fades (CrossFade) to a state by name; unknown names do nothing.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  void CrossFade(std::string_view state, float duration, int layer = 0);
  int LayerCount() const;
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;

  // Resolves the limb paths again (after a model part was built or switched on).
  void Rebind();

  // One step of `dt` seconds of game time; the animation system calls it every frame. With
  // `pose` false the limbs keep the pose they have.
  void Advance(float dt, bool pose = true);

  void Reflect(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct Binding {
    int path;
    Ref<GameObject> object;
    Quat restRotation;
    Vec3 restPosition;
  };
  struct Rest {
    Ref<GameObject> object;
    Quat rotation;
    Vec3 position;
  };
  struct Pose {
    std::vector<Quat> rot;
    std::vector<float> rotWeight;
    std::vector<Vec3> pos;
    std::vector<float> posWeight;
    void Reset(size_t n);
  };
  struct LayerRun {
    int state = 0;
    double time = 0;      // normalized, counting passes
    bool entered = true;  // events at time 0 still to fire
    bool fading = false;
    float fadeElapsed = 0;
    float fadeDuration = 0;
    float weight = 1;
    Pose from;  // frozen pose the fade starts from
    Pose last;  // pose shown last frame
  };
  // Playback state, not listed in Reflect(): a copy of a template starts afresh on its own limbs.
  struct Runtime {
    std::shared_ptr<const AnimatorController> controller;
    unsigned version = 0;
    bool bound = false;
    AnimationSystem* system = nullptr;  // the system that advances this animator
    std::vector<Binding> bindings;
    std::vector<Rest> rests;
    std::vector<LayerRun> layers;
    std::vector<AnimatorMotion::WeightedClip> clips;
    Pose work;
    std::vector<std::pair<double, const std::string*>> events;
    std::vector<std::string> warned;
  };

  int Param(std::string_view name, AnimatorController::ParameterType type, const char* use,
            bool triggerToo = false) const;
  void EnsureParameters() const;
  bool EnsureRuntime() const;
  void Warn(const std::string& key, const std::string& text) const;
  float ReadFloat(int index) const;
  bool ConditionsHold(const AnimatorController::Transition& t) const;
  void StateInfo(const AnimatorController::State& s, float& length, bool& loop,
                 const AnimationClip*& eventClip) const;
  static bool ExitReached(const AnimatorController::Transition& t, bool loop, double t0, double t1);
  void Enter(LayerRun& run, int state, float fade, double time) const;
  void SamplePose(const AnimatorController::State& s, double time, Pose& out);
  void CollectEvents(const AnimationClip& clip, bool loop, double t0, double t1, bool inclusive,
                     std::vector<std::pair<double, const std::string*>>& out) const;
  bool BindingsValid() const;
  void Bind();
  void ApplyPose();
  void Dispatch(const std::string& method);

  // Parameter values are settings: a copy keeps them. Mutable so reads resolve defaults lazily.
  mutable std::shared_ptr<const AnimatorController> paramsFor_;
  mutable std::vector<Value> values_;
  mutable Runtime rt_;
};

}  // namespace ts
