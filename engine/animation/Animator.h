#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Math.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;

// Plays an animator controller on the transforms below its object: keeps the
// parameter values, runs the state machine once per frame on scaled time (or
// unscaled, by choice), cross-fades poses between states, writes the clip
// curves into their parameters and calls the clips' events on the components of
// its own object (Component::OnAnimationEvent). A disabled animator holds its
// pose and its place in the clips, and fires nothing.
//
// Each frame at most one transition fires: those from Any first, then the
// current state's, in authored order. During a cross-fade only transitions from
// Any are tested; one that fires interrupts the fade and fades on from the pose
// as it stands. Once a fade has begun, the events of the state being left stop.
//
// Every transform some clip of the controller animates is written every frame,
// all of position, rotation and scale: a channel the playing clip leaves out
// takes the transform's rest pose, recorded when the animator first bound it.
// That way a limb thrown about by the ragdoll comes back whole once animated
// again. Parameters that clip curves drive belong to the animator: it writes
// them every frame (their default while no playing clip has the curve).
//
// All state queries are about the single layer the controller has.
class Animator : public Component {
  public:
    enum class UpdateMode { Normal, UnscaledTime };

    // Authored: playback speed of the whole animator, and which clock it follows.
    float speed = 1.f;
    UpdateMode updateMode = UpdateMode::Normal;

    Animator();
    ~Animator() override;

    Asset<AnimatorController> Controller() const { return controller_; }
    // Sets the controller and starts it afresh: parameters at their defaults,
    // the default state from its start.
    void SetController(Asset<AnimatorController> controller);
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Parameters by name or by id (AnimatorController::Hash of the name). An
    // unknown name, or one of another kind, is reported once in the log and
    // otherwise ignored (reads give 0 or false).
    static int StringToHash(std::string_view name) { return AnimatorController::Hash(name); }
    bool HasParameter(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    // Reads bools, and whether a trigger is set.
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    // A trigger stays set until a transition that tests it fires, which clears it.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);

    AnimatorStateInfo CurrentStateInfo() const;
    // The state being cross-faded to; not Valid() outside a transition.
    AnimatorStateInfo NextStateInfo() const;
    bool IsInTransition() const { return inTransition_; }
    // 0 at the start of the running cross-fade, 1 at its end.
    float TransitionProgress() const;

    // Jumps to a state at once (no cross-fade).
    void Play(std::string_view state, float normalizedTime = 0.f);
    // Cross-fades to a state over `duration` seconds.
    void CrossFade(std::string_view state, float duration, float normalizedTime = 0.f);
    // Back to the default state from its start, with every trigger cleared; bools,
    // ints and floats keep their values.
    void Reset();
    // Finds the animated transforms again (after the hierarchy below changed).
    // Transforms bound before keep the rest pose recorded then.
    void Rebind();
    // Paths some clip animates that name no transform below this object.
    std::vector<std::string> MissingBindings() const;

    // Runs the animator for `deltaTime` seconds of its own time (already scaled
    // by `speed`): state times, events, transitions, curves, pose. Update calls
    // it with the frame's delta.
    void Advance(float deltaTime);

    void Update() override;

  private:
    struct Playback {
        int state = -1;
        float time = 0.f;      // seconds into the state, not wrapped
        float previous = 0.f;  // time before the latest advance
        bool fresh = true;     // events at the start time still due
    };
    struct BonePose {
        vec3 position{0.f};
        quat rotation{1.f, 0.f, 0.f, 0.f};
        vec3 scale{1.f};
    };
    struct Parameter {
        float number = 0.f;
        int integer = 0;
        bool flag = false;
    };
    using Type = AnimatorController::ParameterType;

    const AnimatorController::State& StateOf(const Playback& p) const {
        return controller_->States()[p.state];
    }
    Playback Enter(int state, float normalizedTime) const;
    AnimatorStateInfo InfoOf(const Playback& p) const;
    // Index of a parameter of `type` (a Bool read also accepts a Trigger), or -1
    // after logging why not.
    int Lookup(int id, std::string_view name, Type type, bool read = false) const;
    void WarnOnce(int key, const std::string& message) const;
    void ResetParameters();

    void Bind();
    void AdvancePlayback(Playback& p, float deltaTime, bool collectEvents);
    void CollectEvents(const Playback& p);
    void EvaluateTransitions();
    bool TryTransitions(const std::vector<int>& indices);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    bool ExitTimeReached(float exitTime) const;
    void StartTransition(int state, float duration, float normalizedOffset);
    void FinishTransition();
    float BlendWeight() const;

    float SampleTime(const Playback& p) const;
    void Sample(const Playback& p, std::vector<BonePose>& out) const;
    void EvaluatePose(std::vector<BonePose>& out);
    void WritePose();
    void WriteCurves();
    void DispatchEvents();

    Asset<AnimatorController> controller_;
    std::vector<Parameter> parameters_;
    Playback current_;
    Playback next_;
    bool inTransition_ = false;
    bool fromSnapshot_ = false;
    float transitionElapsed_ = 0.f;
    float transitionDuration_ = 0.f;

    bool bound_ = false;
    std::vector<Ref<Transform>> targets_;
    // The life records `targets_` hold, for fetching them ahead of the pose writes (a guard's limbs
    // lie all over memory, and each write first asks its record whether the limb still lives).
    std::vector<const ObjectLife*> targetLives_;
    std::vector<BonePose> rest_;
    std::vector<BonePose> from_;
    std::vector<BonePose> to_;
    std::vector<BonePose> snapshot_;
    std::vector<const AnimationClip::EventKey*> pending_;
    // Kept for the next dispatch of events (see DispatchEvents).
    std::vector<const AnimationClip::EventKey*> spareEvents_;
    std::vector<Ref<Component>> spareReceivers_;
    mutable std::unordered_set<int> warned_;
    // The events nobody answered, warned about once each.
    std::unordered_set<int> warnedEvents_;
};

}  // namespace engine
