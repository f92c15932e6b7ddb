/*
 * Runs a state machine over keyframed clips and writes the blended result to transforms,
 * parameters and event receivers. Update feeds scaled time into Advance, which moves the playbacks
 * on, tests transitions, writes curves and pose, and calls the event receivers last. The playback
 * being shown is current_, and next_ counts only while inTransition_ is set. The parameter values,
 * the bound targets and their rest poses are lists indexed as the controller orders its parameters
 * and target paths, so a new controller needs fresh parameters and a new Bind before a pose is
 * written.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// A frame never replays more passes of a looping clip's events than this, however
// short the clip and long the frame.
constexpr int kMaxEventPasses = 8;

const char* KindName(AnimatorController::ParameterType type) {
    switch (type) {
        case AnimatorController::ParameterType::Float:
            return "Float";
        case AnimatorController::ParameterType::Int:
            return "Int";
        case AnimatorController::ParameterType::Bool:
            return "Bool";
        case AnimatorController::ParameterType::Trigger:
            return "Trigger";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// The controller is stored first because ResetParameters and Enter read it. The old targets and
// rest poses stay until the next Advance binds again, so a transform both controllers animate
// keeps the rest pose recorded first. With a null controller the parameter list is empty and
// current_ has state -1.
void Animator::SetController(Asset<AnimatorController> controller) {
    controller_ = std::move(controller);
    bound_ = false;
    inTransition_ = false;
    fromSnapshot_ = false;
    next_ = {};
    warned_.clear();
    ResetParameters();
    current_ = controller_ ? Enter(controller_->DefaultState(), 0.f) : Playback{};
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    SetController(Asset<AnimatorController>("", std::move(controller)));
}

// Keeps parameters_ index for index with the controller's list; Lookup, the conditions and the
// curves use one index for both.
void Animator::ResetParameters() {
    parameters_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->Parameters())
        parameters_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

// Turns a fraction of the state's length into seconds: 0.5 in a state of 0.8 s starts at 0.4. Both
// times start equal and the playback is fresh, so an event lying exactly at the start still fires
// on the first advance.
Animator::Playback Animator::Enter(int state, float normalizedTime) const {
    const float time = normalizedTime * controller_->States()[state].Length();
    return {state, time, time, true};
}

// --- parameters ---

void Animator::WarnOnce(int key, const std::string& message) const {
    if (!warned_.insert(key).second) return;
    Log::Warning("Animator", "'" + gameObject().Name() + "': " + message);
}

// An empty name means the caller passed only an id. The returned index is valid for both
// parameters_ and the controller's list, and callers must test for -1 before using it.
int Animator::Lookup(int id, std::string_view name, Type type, bool read) const {
    // The warning's label is only made when there is something to warn about: parameters are
    // read and written many times a frame.
    const bool warned = warned_.count(id) > 0;
    auto label = [&] {
        return name.empty() ? "with id " + std::to_string(id) : "'" + std::string(name) + "'";
    };
    if (!controller_) {
        if (!warned) WarnOnce(id, "no controller, so no parameter " + label());
        return -1;
    }
    const int index = controller_->FindParameter(id);
    // Two names can hash to the same id, so when a name is given it is compared too. A call by id
    // has no name to check and takes whatever parameter the id finds.
    if (index < 0 || (!name.empty() && controller_->Parameters()[index].name != name)) {
        if (!warned) WarnOnce(id, "the controller has no parameter " + label());
        return -1;
    }
    const Type actual = controller_->Parameters()[index].type;
    // Only reads treat a trigger as a bool; SetBool on a trigger is refused with a warning.
    if (actual == type || (read && type == Type::Bool && actual == Type::Trigger)) return index;
    if (!warned)
        WarnOnce(id, "parameter " + label() + " is a " + KindName(actual) + ", not a " + KindName(type));
    return -1;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Lookup(StringToHash(name), name, Type::Float, true);
    return i < 0 ? 0.f : parameters_[i].number;
}
float Animator::GetFloat(int id) const {
    const int i = Lookup(id, {}, Type::Float, true);
    return i < 0 ? 0.f : parameters_[i].number;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Lookup(StringToHash(name), name, Type::Float); i >= 0) parameters_[i].number = value;
}
void Animator::SetFloat(int id, float value) {
    if (const int i = Lookup(id, {}, Type::Float); i >= 0) parameters_[i].number = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Lookup(StringToHash(name), name, Type::Int, true);
    return i < 0 ? 0 : parameters_[i].integer;
}
int Animator::GetInteger(int id) const {
    const int i = Lookup(id, {}, Type::Int, true);
    return i < 0 ? 0 : parameters_[i].integer;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Lookup(StringToHash(name), name, Type::Int); i >= 0) parameters_[i].integer = value;
}
void Animator::SetInteger(int id, int value) {
    if (const int i = Lookup(id, {}, Type::Int); i >= 0) parameters_[i].integer = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Lookup(StringToHash(name), name, Type::Bool, true);
    return i >= 0 && parameters_[i].flag;
}
bool Animator::GetBool(int id) const {
    const int i = Lookup(id, {}, Type::Bool, true);
    return i >= 0 && parameters_[i].flag;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Lookup(StringToHash(name), name, Type::Bool); i >= 0) parameters_[i].flag = value;
}
void Animator::SetBool(int id, bool value) {
    if (const int i = Lookup(id, {}, Type::Bool); i >= 0) parameters_[i].flag = value;
}

// Sets the same flag a bool uses. It stays up across frames until TryTransitions clears it for a
// transition that fires, or ResetTrigger or Reset does.
void Animator::SetTrigger(std::string_view name) {
    if (const int i = Lookup(StringToHash(name), name, Type::Trigger); i >= 0) parameters_[i].flag = true;
}
void Animator::SetTrigger(int id) {
    if (const int i = Lookup(id, {}, Type::Trigger); i >= 0) parameters_[i].flag = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Lookup(StringToHash(name), name, Type::Trigger); i >= 0) parameters_[i].flag = false;
}
void Animator::ResetTrigger(int id) {
    if (const int i = Lookup(id, {}, Type::Trigger); i >= 0) parameters_[i].flag = false;
}

// --- queries and control ---

AnimatorStateInfo Animator::InfoOf(const Playback& p) const {
    // State -1 marks a playback that was never entered, and StateOf must not index the state list
    // with it.
    if (!controller_ || p.state < 0) return {};
    const auto& s = StateOf(p);
    const float length = s.Length();
    // The normalized time is not wrapped: 2 s into a looping state of 0.8 s gives 2.5, two full
    // passes and a half.
    return {s.name, s.tag, p.time / length, length, s.loop};
}

AnimatorStateInfo Animator::CurrentStateInfo() const {
    return InfoOf(current_);
}

AnimatorStateInfo Animator::NextStateInfo() const {
    return inTransition_ ? InfoOf(next_) : AnimatorStateInfo{};
}

float Animator::TransitionProgress() const {
    return inTransition_ ? BlendWeight() : 0.f;
}

float Animator::BlendWeight() const {
    // A fade 0.1 s into a duration of 0.25 s weighs the entered state 0.4. The test for a positive
    // duration avoids dividing by zero and counts such a fade as complete.
    return transitionDuration_ > 0.f ? std::min(transitionElapsed_ / transitionDuration_, 1.f) : 1.f;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = controller_ ? controller_->FindState(state) : -1;
    // An unknown state leaves the running playback and any fade as they were.
    if (index < 0) return WarnOnce(StringToHash(state), "no state '" + std::string(state) + "' to play");
    current_ = Enter(index, normalizedTime);
    next_ = {};
    inTransition_ = false;
    fromSnapshot_ = false;
}

void Animator::CrossFade(std::string_view state, float duration, float normalizedTime) {
    const int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0)
        return WarnOnce(StringToHash(state), "no state '" + std::string(state) + "' to cross-fade to");
    // Taking the same route as authored transitions means a duration of zero or less jumps at
    // once, and a fade already running is interrupted from its present mix.
    StartTransition(index, duration, normalizedTime);
}

// Keeps the binding and the rest poses, so the next Advance can write the default state's pose
// without searching the hierarchy again.
void Animator::Reset() {
    if (!controller_) return;
    const auto& parameters = controller_->Parameters();
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].type == Type::Trigger) parameters_[i].flag = false;
    }
    current_ = Enter(controller_->DefaultState(), 0.f);
    next_ = {};
    inTransition_ = false;
    fromSnapshot_ = false;
}

// --- binding ---

void Animator::Rebind() {
    if (controller_) Bind();
}

// Resolves each target path to a transform and its rest pose. A path that finds nothing keeps its
// slot, with a null reference, so that the indices in trackTargets still match.
void Animator::Bind() {
    const auto& paths = controller_->TargetPaths();
    std::vector<Ref<Transform>> targets(paths.size());
    std::vector<BonePose> rest(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        Transform* t = paths[i].empty() ? &transform() : transform().Find(paths[i]);
        if (!t) {
            WarnOnce(StringToHash("bind:" + paths[i]),
                     "a clip animates '" + paths[i] + "', which is not a transform below this object");
            continue;
        }
        targets[i] = Ref<Transform>(t);
        // A transform bound before may by now hold an animated pose, so its recorded rest pose is
        // carried over instead of being read from it again.
        const auto known = std::find(targets_.begin(), targets_.end(), t);
        rest[i] = known != targets_.end() ? rest_[known - targets_.begin()]
                                          : BonePose{t->LocalPosition(), t->LocalRotation(), t->LocalScale()};
    }
    // Replaced only after the loop, because the search above reads the old targets_ together with
    // the old rest_.
    targets_ = std::move(targets);
    targetLives_.clear();
    for (const auto& target : targets_) targetLives_.push_back(target ? target->Life().get() : nullptr);
    rest_ = std::move(rest);
    bound_ = true;
}

// Searches the hierarchy afresh, so the answer holds for the present tree whether or not the
// animator is bound.
std::vector<std::string> Animator::MissingBindings() const {
    std::vector<std::string> missing;
    if (!controller_) return missing;
    for (const auto& path : controller_->TargetPaths()) {
        if (!path.empty() && !transform().Find(path)) missing.push_back(path);
    }
    return missing;
}

// --- the frame ---

void Animator::Update() {
    const float delta =
        updateMode == UpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Advance(delta * speed);
}

// The order matters. A fade that ends is finished before transitions are tested, so the entered
// state's own transitions can fire in the same call. Curves and pose follow, so they show the
// state just chosen; the conditions therefore see the curve values of the previous call. Events
// come last because a receiver may change or destroy this animator.
void Animator::Advance(float deltaTime) {
    if (!controller_ || !Enabled()) return;
    if (!bound_) Bind();
    pending_.clear();
    // Once a state is being left its events stop; only the entered one fires.
    AdvancePlayback(current_, deltaTime, !inTransition_);
    if (inTransition_) {
        AdvancePlayback(next_, deltaTime, true);
        // The absolute value lets a fade progress when the animator runs backwards. A delta of
        // zero holds it still.
        transitionElapsed_ += std::abs(deltaTime);
        if (transitionElapsed_ >= transitionDuration_) FinishTransition();
    }
    EvaluateTransitions();
    WriteCurves();
    WritePose();
    DispatchEvents();
}

// The rate is the state's speed times its speed parameter, if it has one: a delta of 0.1 s at
// speed 2 with the parameter at 0.5 advances 0.1 s.
void Animator::AdvancePlayback(Playback& p, float deltaTime, bool collectEvents) {
    const auto& s = StateOf(p);
    const float rate = s.speed * (s.speedParameter >= 0 ? parameters_[s.speedParameter].number : 1.f);
    p.previous = p.time;
    p.time += deltaTime * rate;
    if (collectEvents) CollectEvents(p);
    // Cleared only after the events are collected, since CollectEvents reads it to let the start
    // time count.
    p.fresh = false;
}

void Animator::CollectEvents(const Playback& p) {
    const auto& s = StateOf(p);
    if (!s.clip || s.clip->Events().empty()) return;
    const auto& events = s.clip->Events();
    const float length = s.clip->Length();
    float from = p.previous;
    float to = p.time;
    // The time of a state that does not loop keeps growing past its end. Clamping both ends makes
    // them equal from then on, so its events do not fire again.
    if (!s.loop) {
        from = std::clamp(from, 0.f, length);
        to = std::clamp(to, 0.f, length);
    }
    // A fresh playback goes on even when no time passed, so an event at its start fires on a zero
    // delta too.
    if (from == to && !p.fresh) return;
    const bool forward = to >= from;
    // An event is due when the advance passed its time; the start time itself
    // counts only on the state's first advance.
    auto due = [&](float t) {
        if (t == from) return p.fresh;
        return forward ? (t > from && t <= to) : (t < from && t >= to);
    };
    // Tests the events of the pass that begins at passStart, in the order play meets them: latest
    // first when running backwards. The pointers collected lead into the clip, which must outlive
    // their dispatch.
    auto collect = [&](float passStart) {
        if (forward) {
            for (const auto& e : events) {
                if (due(passStart + e.time)) pending_.push_back(&e);
            }
        } else {
            for (auto it = events.rbegin(); it != events.rend(); ++it) {
                if (due(passStart + it->time)) pending_.push_back(&*it);
            }
        }
    };
    if (!s.loop) return collect(0.f);
    // Passes are numbered by whole clip lengths. Going from 0.7 to 1.7 in a clip of 0.8 s touches
    // passes 0 to 2; an event at 0.3 is tried at 0.3, 1.1 and 1.9, and only 1.1 is due. Rounding
    // down also puts times below zero in pass -1.
    const int first = static_cast<int>(std::floor(std::min(from, to) / length));
    const int last =
        std::min(static_cast<int>(std::floor(std::max(from, to) / length)), first + kMaxEventPasses);
    for (int i = 0; i <= last - first; ++i) collect((forward ? first + i : last - i) * length);
}

void Animator::EvaluateTransitions() {
    // Transitions from Any may interrupt a cross-fade; a state's own wait for it.
    if (TryTransitions(controller_->AnyStateTransitions())) return;
    if (inTransition_) return;
    TryTransitions(StateOf(current_).transitions);
}

bool Animator::TryTransitions(const std::vector<int>& indices) {
    const auto& all = controller_->Transitions();
    for (const int index : indices) {
        const auto& t = all[index];
        // During a fade the state being entered counts as the occupied one. Without the check
        // below, a transition from Any whose condition stays true would keep restarting its own
        // target.
        const int occupied = inTransition_ ? next_.state : current_.state;
        if (t.from == AnimatorController::kAnyState && t.to == occupied && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && !ExitTimeReached(t.exitTime)) continue;
        if (!ConditionsHold(t)) continue;
        // Triggers are used up only here, once the whole transition is known to fire. One that
        // fails on another condition or on its exit time leaves them set for later tests.
        for (const auto& c : t.conditions) {
            if (controller_->Parameters()[c.parameter].type == Type::Trigger)
                parameters_[c.parameter].flag = false;
        }
        StartTransition(t.to, t.duration, t.offset);
        return true;
    }
    return false;
}

// All conditions must hold, and an empty list holds, which leaves such a transition to its exit
// time alone.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    using Mode = AnimatorController::ConditionMode;
    for (const auto& c : t.conditions) {
        const Parameter& value = parameters_[c.parameter];
        const bool isInt = controller_->Parameters()[c.parameter].type == Type::Int;
        const float number = isInt ? static_cast<float>(value.integer) : value.number;
        bool holds = false;
        switch (c.mode) {
            case Mode::True:
                holds = value.flag;
                break;
            case Mode::False:
                holds = !value.flag;
                break;
            case Mode::Greater:
                holds = number > c.threshold;
                break;
            case Mode::Less:
                holds = number < c.threshold;
                break;
            case Mode::Equals:
                holds = value.integer == static_cast<int>(c.threshold);
                break;
            case Mode::NotEqual:
                holds = value.integer != static_cast<int>(c.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// For a state that does not loop, or an exit time of 1 or more, this stays true once the time is
// reached: 1.5 on a looping state means after one and a half passes.
bool Animator::ExitTimeReached(float exitTime) const {
    const auto& s = StateOf(current_);
    const float length = s.Length();
    const float now = current_.time / length;
    if (!s.loop || exitTime >= 1.f) return now >= exitTime;
    // A looping state offers its exit once per pass, at the moment it passes `exitTime`.
    const float before = current_.previous / length;
    // With an exit time of 0.75, moving from 1.7 to 1.8 passes it: the floor of 0.95 is 0 and that
    // of 1.05 is 1. Moving on from 1.8 to 1.9 gives 1 both times, so the exit is not offered again
    // in that pass.
    return std::floor(now - exitTime) > std::floor(before - exitTime);
}

// Begins a fade, or jumps when the duration is zero or negative. Either way the target starts as a
// fresh playback at its offset.
void Animator::StartTransition(int state, float duration, float normalizedOffset) {
    const Playback target = Enter(state, normalizedOffset);
    if (duration <= 0.f) {
        current_ = target;
        next_ = {};
        inTransition_ = false;
        fromSnapshot_ = false;
        return;
    }
    if (inTransition_) {
        // Interrupted: fade from the pose as it stands now.
        if (bound_) EvaluatePose(snapshot_);
        fromSnapshot_ = bound_;
        // The snapshot must be taken before this line, as it needs the old pair of playbacks and
        // the old blend weight. The interrupted target becomes the state being left: its time
        // still runs and feeds the curves, though the pose comes from the snapshot. An unbound
        // animator has no pose to record, so it fades from that state instead.
        current_ = next_;
    } else {
        fromSnapshot_ = false;
    }
    next_ = target;
    inTransition_ = true;
    transitionElapsed_ = 0.f;
    transitionDuration_ = duration;
}

void Animator::FinishTransition() {
    // The entered playback is taken over whole, with its times, so the state plays on without a
    // restart or repeated events.
    current_ = next_;
    next_ = {};
    inTransition_ = false;
    fromSnapshot_ = false;
}

// --- pose and curves ---

float Animator::SampleTime(const Playback& p) const {
    const auto& s = StateOf(p);
    const float length = s.Length();
    if (!s.loop) return std::clamp(p.time, 0.f, length);
    const float t = std::fmod(p.time, length);
    // fmod keeps the sign of the time, so playing backwards needs the shift: -0.2 in a clip of 0.8
    // s becomes 0.6, while 1.7 becomes 0.1 without it.
    return t < 0.f ? t + length : t;
}

void Animator::Sample(const Playback& p, std::vector<BonePose>& out) const {
    // Starting from the rest pose fills each transform and channel the clip has no keys for, and
    // gives a state without a clip a whole pose. It needs Bind to have run, since trackTargets
    // indexes this list.
    out = rest_;
    const auto& s = StateOf(p);
    if (!s.clip) return;
    const float time = SampleTime(p);
    const auto& tracks = s.clip->Tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        BonePose& pose = out[s.trackTargets[i]];
        const auto& track = tracks[i];
        if (!track.position.empty()) pose.position = SampleKeys(track.position, time);
        if (!track.rotation.empty()) pose.rotation = SampleKeys(track.rotation, time);
        if (!track.scale.empty()) pose.scale = SampleKeys(track.scale, time);
    }
}

// Gives the plain pose of current_ outside a fade, and otherwise mixes the source with next_ by
// the blend weight. When a fade that began from the snapshot is interrupted, out and the source
// are the same list; that works because each value is read before it is overwritten.
void Animator::EvaluatePose(std::vector<BonePose>& out) {
    if (!inTransition_) return Sample(current_, out);
    if (!fromSnapshot_) Sample(current_, from_);
    const std::vector<BonePose>& source = fromSnapshot_ ? snapshot_ : from_;
    Sample(next_, to_);
    const float w = BlendWeight();
    out.resize(to_.size());
    for (size_t i = 0; i < to_.size(); ++i) {
        out[i].position = glm::mix(source[i].position, to_[i].position, w);
        out[i].rotation = glm::slerp(source[i].rotation, to_[i].rotation, w);
        out[i].scale = glm::mix(source[i].scale, to_[i].scale, w);
    }
}

void Animator::WritePose() {
    if (targets_.empty()) return;
    // One pose buffer for every animator: a crowd's poses are made and written one after another,
    // and the buffer stays in the cache from one to the next.
    static std::vector<BonePose> framePose;
    EvaluatePose(framePose);
    // A limb is written only when its pose differs from what it holds: a limb the clip leaves at
    // rest, or holds still, does not look moved to the physics, and neither do the limbs below it.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < targets_.size(); ++i) {
        // The life record a few limbs ahead, then the limb it points at, read once its record is in.
        if (i + kAhead < targetLives_.size() && targetLives_[i + kAhead])
            __builtin_prefetch(targetLives_[i + kAhead]);
        if (i + kAhead / 2 < targetLives_.size() && targetLives_[i + kAhead / 2]) {
            // The record may no longer point to an object. The cast holds because Bind takes these
            // records from transforms only.
            if (const Object* ahead = targetLives_[i + kAhead / 2]->object) {
                // The lines a pose write reads and writes, not the whole transform.
                PrefetchBytes(static_cast<const Transform*>(ahead)->ChangeCheckFields(),
                              Transform::kPoseBytes);
            }
        }
        Transform* t = targets_[i].Get();
        // Null for a path that found nothing in Bind and for a transform destroyed since; its slot
        // is passed over.
        if (!t) continue;
        const BonePose& pose = framePose[i];
        // The transform keeps rotations normalized: compare with what it would keep.
        const bool same = pose.position == t->LocalPosition() && pose.scale == t->LocalScale() &&
                          glm::normalize(pose.rotation) == t->LocalRotation();
        if (!same) t->SetLocalPose(pose.position, pose.rotation, pose.scale);
    }
}

// Each state's drivenCurves runs parallel to the controller's driven parameters, with a negative
// entry where its clip has no such curve; the default then stands in and is blended like a curve.
// Fading from a curve at 1 to a state without one, with default 0, gives 0.75 at weight 0.25.
void Animator::WriteCurves() {
    const auto& driven = controller_->DrivenParameters();
    for (size_t j = 0; j < driven.size(); ++j) {
        const int parameter = driven[j];
        auto valueIn = [&](const Playback& p) {
            const auto& s = StateOf(p);
            const int curve = s.drivenCurves[j];
            return curve >= 0 ? SampleKeys(s.clip->Curves()[curve].keys, SampleTime(p))
                              : controller_->Parameters()[parameter].defaultFloat;
        };
        parameters_[parameter].number =
            inTransition_ ? glm::mix(valueIn(current_), valueIn(next_), BlendWeight()) : valueIn(current_);
    }
}

void Animator::DispatchEvents() {
    if (pending_.empty()) return;
    // Receivers may change the animator (even its controller) or destroy things:
    // keep the clips alive and stop once this animator is gone or switched off.
    // The lists are this animator's spare ones, taken for the call and handed back at its end (a
    // call made from inside a receiver finds none spare and makes its own), so steady play does
    // not allocate them; an animator destroyed by a receiver just lets them go.
    const auto keep = controller_.Shared();
    auto events = std::exchange(spareEvents_, {});
    // Leaves pending_ empty before the first call, so an Advance made from inside a receiver
    // collects its own events without disturbing this list.
    events.swap(pending_);
    const Ref<Component> self(this);
    auto receivers = std::exchange(spareReceivers_, {});
    // The receivers are listed up front, so components added or removed during the calls do not
    // upset the loop. The references let it notice one that has been destroyed.
    for (const auto& c : gameObject().Components()) receivers.emplace_back(c.get());
    for (const auto* e : events) {
        bool answered = false;
        for (const auto& receiver : receivers) {
            // Tested before each call, since the one before may have ended this animator or
            // switched it off. The events left over are then dropped.
            if (!self || !Enabled() || !gameObject().ActiveInHierarchy()) return;
            Component* c = receiver.Get();
            // Each enabled component is called even after another has answered; one true result is
            // enough to count the event as answered.
            if (c && c->Enabled() && !c->IsDestroying())
                answered |= c->OnAnimationEvent(e->method, e->argument);
        }
        // The last receiver may have destroyed this animator, and the lines below use its members.
        if (!self) return;
        if (!answered && warnedEvents_.insert(StringToHash(e->method)).second) {
            Log::Warning("Animator", "'" + gameObject().Name() +
                                         "': no component answers the animation event '" + e->method + "'");
        }
    }
    // Clearing keeps the capacity for the next dispatch and leaves no stale pointers or references
    // in the spare lists.
    events.clear();
    spareEvents_ = std::move(events);
    receivers.clear();
    spareReceivers_ = std::move(receivers);
}

}  // namespace engine
