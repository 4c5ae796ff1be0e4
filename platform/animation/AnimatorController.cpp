/*
 * Builds an animation controller through index-returning calls, then resolves the names in it to
 * indexes. Successful edits after construction raise a version number, and Compile() compares it
 * with the version it last worked on to decide whether to rebuild. Names may therefore be used
 * before the parameter they refer to is added, since conditions, blends and speed parameters are
 * looked up only at compile time. States and layers are checked at once instead, so they must
 * exist before a transition or setting mentions them.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/core/Log.h"

namespace ts {

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {
  // Leaves the version at 0; the compiled version starts at ~0u, so the first Compile() still does
  // its work.
  layers_.push_back(Layer{"Base Layer", 1, {}, {}, {}, 0});
}

void AnimatorController::Edited() {
  ++version_;
}

bool AnimatorController::AddParameter(Parameter p) {
  // Refusing empty names here means an empty blend or condition name can never match a parameter
  // later.
  if (p.name.empty() || FindParameter(p.name) >= 0) {
    Log::Error("AnimatorController \"" + name_ + "\": parameter \"" + p.name +
               "\" is empty or already exists");
    return false;
  }
  parameters_.push_back(std::move(p));
  Edited();
  return true;
}

void AnimatorController::AddBool(std::string name, bool v) {
  Parameter p;
  p.name = std::move(name);
  p.type = ParameterType::Bool;
  p.defaultBool = v;
  AddParameter(std::move(p));
}

void AnimatorController::AddInt(std::string name, int v) {
  Parameter p;
  p.name = std::move(name);
  p.type = ParameterType::Int;
  p.defaultInt = v;
  AddParameter(std::move(p));
}

void AnimatorController::AddFloat(std::string name, float v) {
  Parameter p;
  p.name = std::move(name);
  p.type = ParameterType::Float;
  p.defaultFloat = v;
  AddParameter(std::move(p));
}

void AnimatorController::AddTrigger(std::string name) {
  Parameter p;
  p.name = std::move(name);
  p.type = ParameterType::Trigger;
  AddParameter(std::move(p));
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::AddLayer(std::string name, std::vector<std::string> mask, float weight) {
  // The default state is index 0, so the first state added becomes the default without a call to
  // SetDefaultState().
  layers_.push_back(Layer{std::move(name), Clamp01(weight), std::move(mask), {}, {}, 0});
  Edited();
  return static_cast<int>(layers_.size()) - 1;
}

int AnimatorController::FindLayer(std::string_view name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool AnimatorController::ValidLayer(int layer, const char* what) const {
  if (layer >= 0 && layer < static_cast<int>(layers_.size())) return true;
  Log::Error("AnimatorController \"" + name_ + "\": " + what + " on layer " +
             std::to_string(layer) + ", which does not exist");
  return false;
}

int AnimatorController::AddState(int layer, std::string name, AnimatorMotion motion, float speed) {
  if (!ValidLayer(layer, "a state")) return -1;
  auto& states = layers_[layer].states;
  states.push_back(State{std::move(name), std::move(motion), speed, {}, -1});
  Edited();
  return static_cast<int>(states.size()) - 1;
}

void AnimatorController::SetDefaultState(int layer, int state) {
  if (!ValidLayer(layer, "a default state")) return;
  // Also catches the -1 that AddState() returns for a bad layer.
  if (state < 0 || state >= static_cast<int>(layers_[layer].states.size())) {
    Log::Error("AnimatorController \"" + name_ + "\": default state " + std::to_string(state) +
               " does not exist");
    return;
  }
  layers_[layer].defaultState = state;
  Edited();
}

void AnimatorController::SetSpeedParameter(int layer, int state, std::string parameter) {
  if (!ValidLayer(layer, "a speed parameter")) return;
  // A bad state index is ignored without a log line, unlike in SetDefaultState().
  if (state < 0 || state >= static_cast<int>(layers_[layer].states.size())) return;
  layers_[layer].states[state].speedParameter = std::move(parameter);
  Edited();
}

int AnimatorController::FindState(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
  const auto& states = layers_[layer].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// Appends a transition and returns it so that settings can be chained onto it. The chained setters
// do not raise the version, so finish the chain before Compile() runs.
AnimatorController::Transition& AnimatorController::AddTransition(int layer, int from, int to) {
  // Callers chain onto the result without checking it, so a refused transition hands out a
  // throwaway object. It is reset each time so that settings from an earlier refusal do not pile
  // up in it.
  if (!ValidLayer(layer, "a transition")) return scratch_ = Transition{};
  int n = static_cast<int>(layers_[layer].states.size());
  // kAnyState is -1, so a source of -1 passes and -2 is refused; a target must be a real state. In
  // a layer with no states, n is 0 and every target is refused.
  if (from < kAnyState || from >= n || to < 0 || to >= n) {
    Log::Error("AnimatorController \"" + name_ + "\": transition between states that do not exist");
    return scratch_ = Transition{};
  }
  Edited();
  Transition t;
  t.from = from;
  t.to = to;
  return layers_[layer].transitions.emplace_back(std::move(t));
}

AnimatorController::Transition& AnimatorController::AddAnyStateTransition(int layer, int to) {
  return AddTransition(layer, kAnyState, to);
}

// Works in two passes: the first gathers limb paths and resolves names over all layers, the second
// builds the masks. The result is a reference to one member, so a later recompile changes what
// earlier callers hold.
const AnimatorController::Compiled& AnimatorController::Compile() const {
  if (compiledVersion_ == version_) return compiled_;
  compiledVersion_ = version_;
  compiled_ = Compiled{};
  auto fail = [&](const std::string& text) {
    Log::Error("AnimatorController \"" + name_ + "\": " + text);
  };

  // Gives each distinct path one index, in order of first use. If one clip has curves for "Hips"
  // and "Spine" and the next for "Spine" and "Head", they get {0, 1} and {1, 2}.
  auto pathIndex = [&](const std::string& path) {
    for (size_t i = 0; i < compiled_.paths.size(); ++i)
      if (compiled_.paths[i] == path) return static_cast<int>(i);
    compiled_.paths.push_back(path);
    return static_cast<int>(compiled_.paths.size()) - 1;
  };
  // An int parameter is accepted too. On -1 a blend reads its value as 0.
  auto floatParam = [&](const std::string& name, const char* use) {
    int i = FindParameter(name);
    if (i < 0 || (parameters_[i].type != ParameterType::Float &&
                  parameters_[i].type != ParameterType::Int)) {
      fail(std::string(use) + " \"" + name + "\" is not a float parameter");
      return -1;
    }
    return i;
  };

  for (Layer& layer : layers_) {
    for (State& s : layer.states) {
      s.motion.ForEachClip([&](const AnimationClip& clip) {
        auto& bind = compiled_.curvePaths[&clip];
        // A clip used by several states is bound once; a second pass would append its curves again
        // and break the match between curve position and entry.
        if (!bind.empty() || clip.Curves().empty()) return;
        for (const auto& curve : clip.Curves()) bind.push_back(pathIndex(curve.path));
      });
      s.motion.ForEachBlend([&](const AnimatorMotion& m) {
        m.SetParameterIndex(floatParam(m.Parameter(), "blend parameter"));
      });
      // An empty name means that no speed parameter is wanted, so it gives -1 without an error.
      s.speedParameterIndex =
          s.speedParameter.empty() ? -1 : floatParam(s.speedParameter, "speed parameter");
    }
    for (Transition& t : layer.transitions) {
      // Only reported; the transition stays in the list. Indexing by t.to is valid because
      // AddTransition() checked it and states are never removed.
      if (t.conditions.empty() && !t.hasExitTime)
        fail("a transition to \"" + layer.states[t.to].name +
             "\" has neither conditions nor an exit time");
      for (Condition& c : t.conditions) {
        int i = FindParameter(c.parameter);
        bool ok = i >= 0;
        if (ok) {
          ParameterType type = parameters_[i].type;
          // The mode decides which parameter types fit: a trigger works only with If and IfNot,
          // and a float cannot be tested for equality.
          switch (c.mode) {
            case Condition::Mode::If:
            case Condition::Mode::IfNot:
              ok = type == ParameterType::Bool || type == ParameterType::Trigger;
              break;
            case Condition::Mode::Equals:
            case Condition::Mode::NotEqual:
              ok = type == ParameterType::Int;
              break;
            case Condition::Mode::Greater:
            case Condition::Mode::Less:
              ok = type == ParameterType::Float || type == ParameterType::Int;
              break;
          }
        }
        if (!ok) fail("condition on \"" + c.parameter + "\" does not fit any parameter");
        // Written on every compile, so an index from an earlier one does not linger when the name
        // no longer fits.
        c.parameterIndex = ok ? i : -1;
      }
    }
  }

  // Runs after the loop above because each mask needs one entry per path, and later layers may
  // still add paths.
  for (const Layer& layer : layers_) {
    // With an empty mask every entry starts true and the loop below is skipped.
    std::vector<bool> mask(compiled_.paths.size(), layer.mask.empty());
    for (size_t p = 0; p < compiled_.paths.size() && !layer.mask.empty(); ++p) {
      const std::string& path = compiled_.paths[p];
      // A path matches when it equals the mask name or continues it after a slash. For "Spine",
      // "Spine/Arm" matches, but "Spine2" does not, as its character at index 5 is '2'. The size
      // test comes first so that this index exists.
      for (const std::string& m : layer.mask)
        if (path == m ||
            (path.size() > m.size() && path.compare(0, m.size(), m) == 0 && path[m.size()] == '/'))
          mask[p] = true;
    }
    compiled_.layerMasks.push_back(std::move(mask));
  }
  return compiled_;
}

}  // namespace ts
