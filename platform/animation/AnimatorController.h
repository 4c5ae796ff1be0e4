#pragma once
// An authored animation controller, shared by every animator that uses it: named parameters
// with defaults, and layers of states joined by transitions. Layer 0 ("Base Layer") poses the
// whole body; a later layer with a limb mask overrides only those limbs (an upper body aiming
// while the legs walk).
//
//   auto c = std::make_shared<AnimatorController>("Hero");
//   c->AddBool("Shoot_b");
//   int idle = c->AddState(0, "Idle", idleClip);
//   int shoot = c->AddState(0, "Shoot", shootClip);
//   c->AddTransition(0, idle, shoot).When(Condition::If("Shoot_b")).Duration(0.1f);
//   c->AddAnyStateTransition(0, dead).When(Condition::If("Death_b"));
//
// States and layers are referred to by index. Edit a controller only before animators play it.
// Cost: none per frame of its own (the animators run it); Compile() runs once, on first use.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimatorMotion.h"

namespace ts {

class AnimatorController {
 public:
  enum class ParameterType { Bool, Int, Float, Trigger };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
  };

  // A test on one parameter. If/IfNot: a bool is set or clear (If on a trigger: it is set, and
  // the transition consumes it). Equals/NotEqual: an int. Greater/Less: a float or an int.
  struct Condition {
    enum class Mode { If, IfNot, Equals, NotEqual, Greater, Less };
    Mode mode = Mode::If;
    std::string parameter;
    float threshold = 0;
    int parameterIndex = -1;  // set when the controller is compiled

    static Condition If(std::string p) { return {Mode::If, std::move(p), 0}; }
    static Condition IfNot(std::string p) { return {Mode::IfNot, std::move(p), 0}; }
    static Condition Equals(std::string p, int v) {
      return {Mode::Equals, std::move(p), static_cast<float>(v)};
    }
    static Condition NotEqual(std::string p, int v) {
      return {Mode::NotEqual, std::move(p), static_cast<float>(v)};
    }
    static Condition Greater(std::string p, float v) { return {Mode::Greater, std::move(p), v}; }
    static Condition Less(std::string p, float v) { return {Mode::Less, std::move(p), v}; }
  };

  // From a state (from >= 0) or from any state (from == kAnyState) to a state. It is taken when
  // all conditions hold and, with an exit time, when the source state's normalized time reaches
  // exitTime (in a looping state an exit time below 1 is met once in every pass). The pose then
  // crossfades into the new state over `duration` seconds.
  struct Transition {
    int from = -1;
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;     ///< normalized time of the source state (1: the end of a pass)
    float duration = 0.1f;  ///< crossfade, seconds of game time, ≥ 0
    bool canTransitionToSelf = false;  // any-state transitions only

    Transition& When(Condition c) {
      conditions.push_back(std::move(c));
      return *this;
    }
    Transition& ExitTime(float normalizedTime) {
      hasExitTime = true;
      exitTime = normalizedTime;
      return *this;
    }
    Transition& Duration(float seconds) {
      duration = seconds;
      return *this;
    }
    Transition& ToSelf(bool allowed = true) {
      canTransitionToSelf = allowed;
      return *this;
    }
  };

  struct State {
    std::string name;
    AnimatorMotion motion;
    float speed = 1;  ///< multiplier of the state's playback, ≥ 0
    // Optional float parameter that multiplies the speed.
    std::string speedParameter;
    int speedParameterIndex = -1;  // set when the controller is compiled
  };

  struct Layer {
    std::string name;
    float defaultWeight = 1;  ///< 0 (no effect) … 1 (the layer's pose replaces those below)
    // Limb paths this layer poses, each with everything below it; empty: every limb.
    std::vector<std::string> mask;
    std::vector<State> states;
    std::vector<Transition> transitions;  // in the order they are tested; any-state ones first
    int defaultState = 0;
  };

  // Limb paths and per-clip curve bindings, built once on first use.
  struct Compiled {
    std::vector<std::string> paths;
    std::vector<std::vector<bool>> layerMasks;                              // [layer][path]
    std::unordered_map<const AnimationClip*, std::vector<int>> curvePaths;  // curve -> path
  };

  static constexpr int kAnyState = -1;

  explicit AnimatorController(std::string name = "");

  const std::string& Name() const { return name_; }

  // Parameters. A second parameter of the same name is refused with an error line.
  void AddBool(std::string name, bool defaultValue = false);
  void AddInt(std::string name, int defaultValue = 0);
  void AddFloat(std::string name, float defaultValue = 0);
  void AddTrigger(std::string name);
  const std::vector<Parameter>& Parameters() const { return parameters_; }
  int FindParameter(std::string_view name) const;

  // Layers: layer 0 exists from the start. Returns the new layer's index.
  int AddLayer(std::string name, std::vector<std::string> mask = {}, float weight = 1);
  const std::vector<Layer>& Layers() const { return layers_; }
  int FindLayer(std::string_view name) const;

  // States. The first state of a layer is its default one. Returns the state's index, or -1
  // (with an error line) for a layer that does not exist.
  int AddState(int layer, std::string name, AnimatorMotion motion = {}, float speed = 1);
  void SetDefaultState(int layer, int state);
  void SetSpeedParameter(int layer, int state, std::string parameter);
  int FindState(int layer, std::string_view name) const;

  // Transitions; the reference stays valid until the next transition is added to the layer.
  Transition& AddTransition(int layer, int from, int to);
  Transition& AddAnyStateTransition(int layer, int to);

  // Resolves names to indexes and limb paths to bindings (once; edits made later are seen by
  // animators that start afterwards). Unknown names are reported once and never match.
  const Compiled& Compile() const;
  unsigned Version() const { return version_; }

 private:
  bool AddParameter(Parameter p);
  bool ValidLayer(int layer, const char* what) const;
  void Edited();

  std::string name_;
  std::vector<Parameter> parameters_;
  // Mutable: compiling fills in the indexes of names, which changes nothing an author set.
  mutable std::vector<Layer> layers_;
  mutable Compiled compiled_;
  mutable unsigned compiledVersion_ = ~0u;
  unsigned version_ = 0;
  Transition scratch_;
};

}  // namespace ts
