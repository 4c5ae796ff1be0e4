/*
 * Runs an animator's layers of state machines and writes the blended result to the limbs. Advance
 * drives each step: for each layer it moves the state's time, gathers the events passed, takes at
 * most one transition and samples a pose, then ApplyPose mixes the layers over the rest pose.
 * Event methods are called last, because they may change or destroy the animator. State time is
 * normalized, so 1 is one full pass. Runtime data is built lazily: EnsureParameters and
 * EnsureRuntime must run before values or layers are indexed.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace ts {

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::Condition::Mode;

namespace {

// At most this many passes of a looping clip fire their events in one step; a longer step is a
// stall, not a reason to call an operation hundreds of times.
constexpr double kMaxPassesPerStep = 32;

// "Hips/Spine" gives "Hips"; without a slash, find returns npos and substr yields the whole path.
std::string_view FirstName(std::string_view path) {
  return path.substr(0, path.find('/'));
}

// An empty result means the path has a single name, which Bind takes as the matched object itself.
std::string_view RestOfPath(std::string_view path) {
  size_t slash = path.find('/');
  return slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
}

// For a 2 second clip, 2.25 becomes 0.5 s when looping; a clip that does not loop holds its end at
// 2 s.
float ClipTime(const AnimationClip& clip, double normalized) {
  double frac = clip.Loop() ? normalized - std::floor(normalized) : std::min(normalized, 1.0);
  return static_cast<float>(frac * clip.Length());
}

// Adds `value` with `weight` to an accumulated rotation holding `total` weight so far.
void Accumulate(Quat& acc, float& total, Quat value, float weight) {
  // Blending by weight / sum gives a running average: after weights 0.5 and 0.25, the second value
  // has been mixed in by 0.25 / 0.75, a third, which is its share so far.
  if (weight <= 0) return;
  float sum = total + weight;
  acc = total <= 0 ? value : Quat::Slerp(acc, value, weight / sum);
  total = sum;
}

void Accumulate(Vec3& acc, float& total, Vec3 value, float weight) {
  if (weight <= 0) return;
  float sum = total + weight;
  acc = total <= 0 ? value : Lerp(acc, value, weight / sum);
  total = sum;
}

}  // namespace

// A weight of zero marks a limb that no clip has keyed; ApplyPose then leaves it as the layers
// below or the rest pose have it.
void Animator::Pose::Reset(size_t n) {
  rot.assign(n, Quat::Identity());
  rotWeight.assign(n, 0.0f);
  pos.assign(n, Vec3{});
  posWeight.assign(n, 0.0f);
}

void Animator::Reflect(Fields& f) {
  f("controller", controller);
  f("speed", speed);
  f("cullWhenFar", cullWhenFar);
  // Parameter values are settings too: a copy keeps the ones set on its original.
  f("parametersFor", paramsFor_);
  // Saved together with paramsFor_, because the values are indexed by that controller's parameter
  // order.
  f("parameters", values_);
}

void Animator::OnEnable() {
  if (Scene* s = GetScene()) s->System<AnimationSystem>().Add(this);
}

void Animator::OnDisable() {
  // The system's destructor clears this pointer, so there may be nothing left to leave.
  if (rt_.system) rt_.system->Remove(this);
}

// Reports each key once, since most callers run every frame. The leading "?", "!" and "@" keep
// parameters, states and events with the same name apart.
void Animator::Warn(const std::string& key, const std::string& text) const {
  if (std::find(rt_.warned.begin(), rt_.warned.end(), key) != rt_.warned.end()) return;
  rt_.warned.push_back(key);
  std::string who = gameObject() ? gameObject()->Name() : std::string("?");
  Log::Warning("Animator on \"" + who + "\": " + text);
}

// --- parameters ---

void Animator::EnsureParameters() const {
  // Rebuilds the values when the controller has been replaced, giving one value per parameter in
  // the new controller's order.
  if (paramsFor_ == controller) return;
  std::vector<Value> values;
  if (controller) {
    for (const auto& p : controller->Parameters()) {
      Value v{p.defaultFloat, p.defaultInt, p.defaultBool};
      // A value set under the previous controller carries over by name and kind.
      if (paramsFor_) {
        // The index is looked up again because the same name may sit at another position in the
        // previous controller.
        int old = paramsFor_->FindParameter(p.name);
        if (old >= 0 && paramsFor_->Parameters()[old].type == p.type) v = values_[old];
      }
      values.push_back(v);
    }
  }
  // Both are replaced after the loop, which still reads the old values through the old controller.
  values_ = std::move(values);
  paramsFor_ = controller;
}

// Gives the parameter's index, or -1 after a warning when the name is unknown or the kind differs.
// With triggerToo, a trigger is accepted where a bool is asked for.
int Animator::Param(std::string_view name, Type type, const char* use, bool triggerToo) const {
  EnsureParameters();
  int i = controller ? controller->FindParameter(name) : -1;
  if (i < 0) {
    Warn("?" + std::string(name), "parameter \"" + std::string(name) + "\" does not exist");
    return -1;
  }
  Type actual = controller->Parameters()[i].type;
  bool ok = actual == type || (triggerToo && actual == Type::Trigger);
  if (!ok) {
    Warn(std::string(use) + std::string(name),
         std::string(use) + " on parameter \"" + std::string(name) + "\" of another kind");
    return -1;
  }
  return i;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, Type::Bool, "SetBool"); i >= 0) values_[i].b = value;
}
void Animator::SetInt(std::string_view name, int value) {
  if (int i = Param(name, Type::Int, "SetInt"); i >= 0) values_[i].i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
  // NaN would make both Greater and Less fail, so a value that is not finite is stored as 0.
  if (!std::isfinite(value)) value = 0;
  if (int i = Param(name, Type::Float, "SetFloat"); i >= 0) values_[i].f = value;
}
void Animator::SetTrigger(std::string_view name) {
  // A trigger uses the bool slot and stays set until a transition consumes it or ResetTrigger
  // clears it.
  if (int i = Param(name, Type::Trigger, "SetTrigger"); i >= 0) values_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, Type::Trigger, "ResetTrigger"); i >= 0) values_[i].b = false;
}
bool Animator::GetBool(std::string_view name) const {
  int i = Param(name, Type::Bool, "GetBool", true);
  return i >= 0 && values_[i].b;
}
int Animator::GetInt(std::string_view name) const {
  int i = Param(name, Type::Int, "GetInt");
  return i >= 0 ? values_[i].i : 0;
}
float Animator::GetFloat(std::string_view name) const {
  int i = Param(name, Type::Float, "GetFloat");
  return i >= 0 ? values_[i].f : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
  // Asks the controller directly instead of through Param, so probing for a name logs no warning.
  return controller && controller->FindParameter(name) >= 0;
}

// Ints are converted; bools, triggers and indices out of range read as 0.
float Animator::ReadFloat(int i) const {
  if (i < 0 || i >= static_cast<int>(values_.size())) return 0;
  Type t = paramsFor_->Parameters()[i].type;
  return t == Type::Float ? values_[i].f : t == Type::Int ? static_cast<float>(values_[i].i) : 0;
}

// Every condition must hold. An empty list holds too, leaving the transition to its exit time
// alone, while an unresolved parameter index blocks it.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
  for (const auto& c : t.conditions) {
    if (c.parameterIndex < 0 || c.parameterIndex >= static_cast<int>(values_.size())) return false;
    const Value& v = values_[c.parameterIndex];
    bool isInt = paramsFor_->Parameters()[c.parameterIndex].type == Type::Int;
    bool holds = false;
    switch (c.mode) {
      case Mode::If:
        holds = v.b;
        break;
      case Mode::IfNot:
        holds = !v.b;
        break;
      case Mode::Equals:
        // The threshold is cut to a whole number first, so 2.9 matches the value 2.
        holds = v.i == static_cast<int>(c.threshold);
        break;
      case Mode::NotEqual:
        holds = v.i != static_cast<int>(c.threshold);
        break;
      case Mode::Greater:
        holds = (isInt ? static_cast<float>(v.i) : v.f) > c.threshold;
        break;
      case Mode::Less:
        holds = (isInt ? static_cast<float>(v.i) : v.f) < c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// --- states ---

bool Animator::EnsureRuntime() const {
  if (!controller) return false;
  EnsureParameters();
  const auto& compiled = controller->Compile();
  // A changed version means the compiled paths or layers may differ, so the layers are rebuilt and
  // start again in their default states.
  if (rt_.controller == controller && rt_.version == controller->Version()) return true;
  rt_.controller = controller;
  rt_.version = controller->Version();
  rt_.bound = false;
  rt_.bindings.clear();
  rt_.layers.clear();
  size_t n = compiled.paths.size();
  for (const auto& layer : controller->Layers()) {
    LayerRun run;
    // A layer without states gets -1, which Advance skips and CurrentState returns.
    run.state = layer.states.empty() ? -1 : layer.defaultState;
    run.weight = layer.defaultWeight;
    run.from.Reset(n);
    // The poses have one slot per compiled path, so a path index addresses the same limb in all of
    // them.
    run.last.Reset(n);
    rt_.layers.push_back(std::move(run));
  }
  return true;
}

// The length is the weighted mean of the clips' lengths: 0.25 of a 1 s clip and 0.75 of a 2 s clip
// give 1.75 s. The heaviest clip decides looping and supplies the events; on a tie the first one
// wins.
void Animator::StateInfo(const AnimatorController::State& s, float& length, bool& loop,
                         const AnimationClip*& eventClip) const {
  rt_.clips.clear();
  s.motion.Flatten([this](int i) { return ReadFloat(i); }, 1.0f, rt_.clips);
  length = 0;
  float best = -1;
  eventClip = nullptr;
  for (const auto& wc : rt_.clips) {
    length += wc.weight * wc.clip->Length();
    if (wc.weight > best) {
      best = wc.weight;
      eventClip = wc.clip;
    }
  }
  loop = eventClip ? eventClip->Loop() : true;
  // Advance divides by this length, so a state without clips runs as if one pass took a second.
  if (!(length > 0)) length = 1;
}

// Tells whether the step from t0 to t1 crossed the exit point. With exit time 0.75 in a loop, t0 =
// 1.5 gives k = 1, so the exit lies at 1.75 and t1 = 1.8 reaches it; starting at exactly 1.75, the
// next one is 2.75.
bool Animator::ExitReached(const AnimatorController::Transition& t, bool loop, double t0,
                           double t1) {
  if (!t.hasExitTime) return true;
  double e = t.exitTime;
  if (loop && e < 1) {
    double k = std::max(0.0, std::floor(t0 - e) + 1);  // first pass whose exit point is after t0
    return e + k <= t1;
  }
  // Without looping, or with an exit time of 1 or more, the point stays reached once passed, so a
  // condition may come true later.
  return t1 >= e;
}

void Animator::Enter(LayerRun& run, int state, float fade, double time) const {
  if (fade > 0) {
    // Copies the pose last blended, so a fade that interrupts another starts from the mixture
    // rather than from a pure state.
    run.from = run.last;
    run.fading = true;
    run.fadeElapsed = 0;
    run.fadeDuration = fade;
  } else {
    run.fading = false;
  }
  run.state = state;
  run.time = std::max(0.0, time);
  // Makes the next step count events lying exactly at the start time, which would otherwise be
  // left out.
  run.entered = true;
}

// Gathers events in the span after t0 up to and including t1, so that adjoining steps neither
// repeat nor lose one. In a loop, an event at 0.25 with t0 = 1 and t1 = 1.5 gets k = 1 and fires
// at 1.25.
void Animator::CollectEvents(const AnimationClip& clip, bool loop, double t0, double t1,
                             bool inclusive,
                             std::vector<std::pair<double, const std::string*>>& out) const {
  const auto& events = clip.Events();
  if (events.empty() || t1 < t0) return;
  size_t first = out.size();
  for (const auto& ev : events) {
    double e = ev.time / clip.Length();
    auto after = [&](double v) { return inclusive ? v >= t0 : v > t0; };
    if (!loop) {
      if (after(e) && e <= t1) out.emplace_back(e, &ev.method);
      continue;
    }
    double k = std::max(0.0, std::ceil(t0 - e));
    // An event exactly at t0 belonged to the previous step, so it moves on one pass: from 1.25 to
    // 2.25.
    if (!after(e + k)) k += 1;
    for (int n = 0; e + k <= t1 && n < kMaxPassesPerStep; ++n, k += 1)
      out.emplace_back(e + k, &ev.method);
  }
  // Passes were gathered event by event, so they are put in time order here. Entries from earlier
  // calls stay in place, and the stable sort keeps the clip's order for equal times.
  std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Flattens the state's motion into weighted clips and averages their curves into the slots of the
// compiled paths. Rotation and position weights are kept apart, as a limb may have keys for just
// one of them.
void Animator::SamplePose(const AnimatorController::State& s, double time, Pose& out) {
  const auto& compiled = controller->Compile();
  out.Reset(compiled.paths.size());
  rt_.clips.clear();
  s.motion.Flatten([this](int i) { return ReadFloat(i); }, 1.0f, rt_.clips);
  for (const auto& wc : rt_.clips) {
    auto it = compiled.curvePaths.find(wc.clip);
    if (it == compiled.curvePaths.end()) continue;
    const auto& curves = wc.clip->Curves();
    // Limits the walk to curves that have both keys and a compiled path index.
    size_t n = std::min(curves.size(), it->second.size());
    float t = ClipTime(*wc.clip, time);
    for (size_t j = 0; j < n; ++j) {
      int p = it->second[j];
      Quat q;
      if (AnimationClip::SampleRotation(curves[j], t, q))
        Accumulate(out.rot[p], out.rotWeight[p], q, wc.weight);
      Vec3 v;
      if (AnimationClip::SamplePosition(curves[j], t, v))
        Accumulate(out.pos[p], out.posWeight[p], v, wc.weight);
    }
  }
}

// Returns -1 for a missing controller, an unknown layer or a layer without states; the getters
// below rely on this check before indexing.
int Animator::CurrentState(int layer) const {
  if (!EnsureRuntime() || layer < 0 || layer >= static_cast<int>(rt_.layers.size())) return -1;
  return rt_.layers[layer].state;
}

std::string_view Animator::CurrentStateName(int layer) const {
  int s = CurrentState(layer);
  return s < 0 ? std::string_view{} : std::string_view(controller->Layers()[layer].states[s].name);
}

float Animator::NormalizedTime(int layer) const {
  if (CurrentState(layer) < 0) return 0;
  return static_cast<float>(rt_.layers[layer].time);
}

bool Animator::IsInTransition(int layer) const {
  return CurrentState(layer) >= 0 && rt_.layers[layer].fading;
}

int Animator::LayerCount() const {
  return EnsureRuntime() ? static_cast<int>(rt_.layers.size()) : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= LayerCount()) return;
  // A layer at weight 0 still runs its state machine, but neither fires events nor poses.
  rt_.layers[layer].weight = std::isfinite(weight) ? Clamp01(weight) : 0.0f;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  return rt_.layers[layer].weight;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (layer < 0 || layer >= LayerCount()) return;
  int s = controller->FindState(layer, state);
  if (s < 0) {
    Warn("!" + std::string(state), "state \"" + std::string(state) + "\" does not exist");
    return;
  }
  // A fade of 0 cuts over at once; the new pose shows after the next posed step.
  Enter(rt_.layers[layer], s, 0, std::isfinite(normalizedTime) ? normalizedTime : 0);
}

void Animator::CrossFade(std::string_view state, float duration, int layer) {
  if (layer < 0 || layer >= LayerCount()) return;
  int s = controller->FindState(layer, state);
  if (s < 0) {
    Warn("!" + std::string(state), "state \"" + std::string(state) + "\" does not exist");
    return;
  }
  // A duration that is zero, negative or not finite becomes a plain cut in Enter.
  Enter(rt_.layers[layer], s, std::isfinite(duration) ? duration : 0, 0);
}

// --- limbs ---

void Animator::Rebind() {
  // The walk itself waits for the next step that poses, so several calls in a row cost one walk.
  rt_.bound = false;
}

bool Animator::BindingsValid() const {
  // Looks at limbs already bound, so an object added later does not by itself cause a new walk;
  // Rebind does.
  for (const Binding& b : rt_.bindings) {
    GameObject* g = b.object.get();
    if (!g || !g->ActiveInHierarchy()) return false;
  }
  return true;
}

void Animator::Bind() {
  // Set even when nothing matches, so that an object without these limbs is not searched again
  // each frame.
  rt_.bound = true;
  rt_.bindings.clear();
  if (!gameObject()) return;
  const auto& paths = controller->Compile().paths;

  // One breadth-first walk over the active descendants finds every object named like the first
  // name of some path.
  std::vector<std::string_view> firsts;
  for (const std::string& p : paths)
    if (std::find(firsts.begin(), firsts.end(), FirstName(p)) == firsts.end())
      firsts.push_back(FirstName(p));
  std::vector<std::pair<std::string_view, Transform*>> matches;
  std::vector<Transform*> queue(transform().Children().begin(), transform().Children().end());
  // The queue grows while it is read, hence the index. An inactive object is skipped along with
  // everything below it.
  for (size_t q = 0; q < queue.size(); ++q) {
    Transform* t = queue[q];
    if (!t->gameObject()->ActiveSelf()) continue;
    const std::string& name = t->gameObject()->Name();
    for (std::string_view f : firsts)
      if (f == name) matches.emplace_back(f, t);
    for (Transform* c : t->Children()) queue.push_back(c);
  }

  for (size_t p = 0; p < paths.size(); ++p) {
    std::string_view first = FirstName(paths[p]);
    std::string_view rest = RestOfPath(paths[p]);
    // Several objects may match one path, and each gets its own binding.
    for (const auto& [name, t] : matches) {
      if (name != first) continue;
      Transform* target = rest.empty() ? t : t->Find(rest);
      if (!target || !target->gameObject()->ActiveInHierarchy()) continue;
      GameObject* g = target->gameObject();
      // The rest pose is taken the first time a limb is seen, before it was ever posed.
      auto known = std::find_if(rt_.rests.begin(), rt_.rests.end(),
                                [g](const Rest& r) { return r.object.get() == g; });
      // The rests outlive rebinding and controller changes; reading the transform again then would
      // take an animated pose for the rest pose.
      if (known == rt_.rests.end()) {
        rt_.rests.push_back({Ref<GameObject>(g), target->LocalRotation(), target->LocalPosition()});
        known = rt_.rests.end() - 1;
      }
      rt_.bindings.push_back(
          {static_cast<int>(p), Ref<GameObject>(g), known->rotation, known->position});
    }
  }
}

void Animator::ApplyPose() {
  const auto& compiled = controller->Compile();
  for (const Binding& b : rt_.bindings) {
    GameObject* g = b.object.get();
    if (!g) continue;
    // Starting from rest each time lets a limb that is no longer keyed return there instead of
    // keeping its last pose.
    Quat r = b.restRotation;
    Vec3 p = b.restPosition;
    for (size_t li = 0; li < rt_.layers.size(); ++li) {
      const LayerRun& run = rt_.layers[li];
      if (run.weight <= 0 || !compiled.layerMasks[li][b.path]) continue;
      // Layers apply in order, each over the result so far: layer weight 0.5 with a fully keyed
      // limb moves it halfway to this layer's pose, while 1 replaces what is below.
      float wr = run.weight * run.last.rotWeight[b.path];
      if (wr >= 1)
        r = run.last.rot[b.path];
      else if (wr > 0)
        r = Quat::Slerp(r, run.last.rot[b.path], wr);
      float wp = run.weight * run.last.posWeight[b.path];
      if (wp >= 1)
        p = run.last.pos[b.path];
      else if (wp > 0)
        p = Lerp(p, run.last.pos[b.path], wp);
    }
    Transform& t = g->transform();
    // Skips the transform write for limbs that did not move.
    if (!(t.LocalRotation() == r)) t.SetLocalRotation(r);
    if (!(t.LocalPosition() == p)) t.SetLocalPosition(p);
  }
}

// --- the step ---

void Animator::Advance(float dt, bool pose) {
  if (!std::isfinite(dt) || dt <= 0 || !EnsureRuntime()) return;
  std::shared_ptr<const AnimatorController> ctrl = controller;  // alive through the callbacks
  if (pose && (!rt_.bound || !BindingsValid())) Bind();
  const auto& layers = ctrl->Layers();
  // Negative or non-finite speeds count as 0, so time never runs backwards; at 0 the transitions
  // are still tested.
  float step = dt * std::max(0.0f, std::isfinite(speed) ? speed : 0.0f);
  rt_.events.clear();

  for (size_t li = 0; li < layers.size(); ++li) {
    const auto& layer = layers[li];
    LayerRun& run = rt_.layers[li];
    if (run.state < 0) continue;
    bool fires = run.weight > 0;

    const auto* state = &layer.states[run.state];
    float length;
    bool loop;
    const AnimationClip* eventClip;
    StateInfo(*state, length, loop, eventClip);
    float stateSpeed = state->speed;
    if (state->speedParameterIndex >= 0) stateSpeed *= ReadFloat(state->speedParameterIndex);
    double t0 = run.time;
    // With a step of 0.2 s, state speed 1 and a length of 2 s, the normalized time grows by 0.1.
    run.time += static_cast<double>(step) * std::max(0.0f, stateSpeed) / length;
    // Done before the transitions, so a state being left still fires the events it passed in this
    // step.
    if (fires && eventClip) CollectEvents(*eventClip, loop, t0, run.time, run.entered, rt_.events);
    run.entered = false;
    if (run.fading) {
      // Fades follow the animator's speed but not the state's.
      run.fadeElapsed += step;
      if (run.fadeElapsed >= run.fadeDuration) run.fading = false;
    }

    // Any-state transitions are tested first, then those of the current state.
    for (int pass = 0; pass < 2; ++pass) {
      const AnimatorController::Transition* taken = nullptr;
      for (const auto& t : layer.transitions) {
        bool any = t.from == AnimatorController::kAnyState;
        // The first pass admits any-state transitions, the second those leaving the current state.
        // The first match in list order wins and ends both passes.
        if (pass == 0 ? !any : t.from != run.state) continue;
        // Keeps an any-state transition from restarting its own target each frame while its
        // conditions hold.
        if (any && t.to == run.state && !t.canTransitionToSelf) continue;
        if (!ConditionsHold(t) || !ExitReached(t, loop, t0, run.time)) continue;
        taken = &t;
        break;
      }
      if (!taken) continue;
      // Triggers are used up when a transition is taken, not when it is tested, so one waiting for
      // its exit time keeps its trigger. Layers further on already see it cleared.
      for (const auto& c : taken->conditions)
        if (c.parameterIndex >= 0 &&
            paramsFor_->Parameters()[c.parameterIndex].type == Type::Trigger)
          values_[c.parameterIndex].b = false;
      Enter(run, taken->to, taken->duration, 0);
      state = &layer.states[run.state];
      // Refreshes the loop flag and event clip for the new state, whose events at time 0 fire
      // right away.
      StateInfo(*state, length, loop, eventClip);
      if (fires && eventClip) CollectEvents(*eventClip, loop, 0, 0, true, rt_.events);
      // Those starting events have just been gathered; leaving the flag set would fire them again
      // next step.
      run.entered = false;
      break;
    }

    if (run.weight <= 0 || !pose) continue;
    if (!run.fading) {
      SamplePose(*state, run.time, run.last);
      continue;
    }
    SamplePose(*state, run.time, rt_.work);
    // The duration is above zero here, because Enter starts a fade only for a positive one.
    float f = Clamp01(run.fadeElapsed / run.fadeDuration);
    for (size_t p = 0; p < rt_.work.rot.size(); ++p) {
      // With f = 0.25 and a limb keyed on both sides, the weights are 0.75 and 0.25, so it turns a
      // quarter of the way. Keyed on the old side alone, it keeps its rotation at weight 0.75 and
      // ApplyPose eases it out as the fade goes on.
      float wa = (1 - f) * run.from.rotWeight[p], wb = f * rt_.work.rotWeight[p];
      Quat q = rt_.work.rot[p];
      if (wa > 0 && wb > 0)
        q = Quat::Slerp(run.from.rot[p], q, wb / (wa + wb));
      else if (wa > 0)
        q = run.from.rot[p];
      run.last.rot[p] = q;
      run.last.rotWeight[p] = wa + wb;
      wa = (1 - f) * run.from.posWeight[p];
      wb = f * rt_.work.posWeight[p];
      Vec3 v = rt_.work.pos[p];
      if (wa > 0 && wb > 0)
        v = Lerp(run.from.pos[p], v, wb / (wa + wb));
      else if (wa > 0)
        v = run.from.pos[p];
      run.last.pos[p] = v;
      run.last.posWeight[p] = wa + wb;
    }
  }

  if (pose) ApplyPose();
  if (rt_.events.empty()) return;

  // Callbacks may change parameters, disable or destroy this animator: work from a copy and
  // stop as soon as it is gone.
  std::vector<const std::string*> calls;
  for (const auto& e : rt_.events) calls.push_back(e.second);
  Ref<Animator> self(this);
  for (const std::string* method : calls) {
    if (!self || !IsActiveAndEnabled()) return;
    Dispatch(*method);
  }
}

// Looks for the method on the animator's own object first, then climbs through the parents. All
// components that have it on the nearest such object are called, and the climb ends there.
void Animator::Dispatch(const std::string& method) {
  Ref<GameObject> holder(gameObject());
  while (GameObject* g = holder.get()) {
    // Held as references in a separate list, because a called method may add or destroy components
    // of this object.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : g->Components())
      if (c.get() != this && !c->IsDestroyed()) receivers.emplace_back(c.get());
    bool called = false;
    for (const Ref<Component>& r : receivers) {
      Component* c = r.get();
      if (!c) continue;
      if (auto fn = c->FindMethod(method)) {
        fn();
        called = true;
      }
    }
    if (called) return;
    Transform* parent = g->transform().Parent();
    holder = Ref<GameObject>(parent ? parent->gameObject() : nullptr);
  }
  Warn("@" + method, "no component receives the event \"" + method + "\"");
}

}  // namespace ts
