#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Asset.h"

namespace engine {

class ContentReader;

// The state machine an Animator plays: named parameters, states that play clips,
// and the transitions between them. Shared and read-only once loaded; each
// Animator keeps its own parameter values and playback.
//
// Content form (content/animations/*.json):
//   { "parameters": [ { "name": "speed", "type": "Float", "default": 0 },
//                     { "name": "jump", "type": "Bool" }, { "name": "melee1", "type": "Trigger" } ],
//     "defaultState": "Idle",
//     "states": [ { "name": "Run", "tag": "Move", "clip": { "asset": "animations/clips/player/Run" },
//                   "speed": 1, "loop": true, "speedParameter": "runSpeed" } ],
//     "transitions": [ { "from": "Idle", "to": "Run", "duration": 0.15,
//                        "conditions": [ { "parameter": "speed", "mode": "Greater", "threshold": 0.1 } ] },
//                      { "from": "Kick", "to": "Run", "exitTime": 0.9, "duration": 0.1 },
//                      { "from": "Any", "to": "Dead", "conditions": [ { "parameter": "die" } ] } ] }
// A state's clip is an asset reference or an inline clip. Condition modes:
// "True"/"False" (bools; triggers are "True" when left out), "Greater"/"Less"
// (floats and ints), "Equals"/"NotEqual" (ints). "exitTime" is a normalized
// state time; "duration" is the cross-fade in seconds; "offset" is where the
// entered state starts (normalized).
class AnimatorController {
  public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    enum class ConditionMode { True, False, Greater, Less, Equals, NotEqual };
    static constexpr int kAnyState = -1;

    struct Parameter {
        std::string name;
        int hash = 0;
        ParameterType type = ParameterType::Float;
        float defaultFloat = 0.f;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct Condition {
        int parameter = 0;
        ConditionMode mode = ConditionMode::True;
        float threshold = 0.f;
    };
    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 0.f;
        float duration = 0.f;
        float offset = 0.f;
        bool canTransitionToSelf = false;
    };
    struct State {
        std::string name;
        std::string tag;
        Asset<AnimationClip> clip;
        float speed = 1.f;
        bool loop = true;
        int speedParameter = -1;
        // Filled in by the controller: the transitions leaving this state, in
        // authored order; the animated target of each clip track; for each driven
        // parameter, the clip curve that drives it (-1: none).
        std::vector<int> transitions;
        std::vector<int> trackTargets;
        std::vector<int> drivenCurves;

        // Seconds of one pass; a state without a clip counts as one second long.
        float Length() const { return clip ? clip->Length() : 1.f; }
    };

    AnimatorController(std::vector<Parameter> parameters, std::vector<State> states,
                       std::vector<Transition> transitions, int defaultState);

    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<State>& States() const { return states_; }
    const std::vector<Transition>& Transitions() const { return transitions_; }
    const std::vector<int>& AnyStateTransitions() const { return anyState_; }
    int DefaultState() const { return defaultState_; }
    // Paths (below the animator) of every transform some clip animates.
    const std::vector<std::string>& TargetPaths() const { return targetPaths_; }
    // Parameters written by clip curves, with the curve of each state in drivenCurves.
    const std::vector<int>& DrivenParameters() const { return driven_; }

    int FindParameter(int hash) const;
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

    // The id an Animator accepts in place of a parameter name.
    static int Hash(std::string_view name);

    // Reads a controller description; every problem goes to the reader, and the
    // result is null when there was one.
    static std::shared_ptr<const AnimatorController> Read(const nlohmann::json& document,
                                                          ContentReader& reader);

  private:
    void Link();

    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<int> anyState_;
    int defaultState_;
    std::vector<std::string> targetPaths_;
    std::vector<int> driven_;
    std::unordered_map<int, int> parameterByHash_;
};

}  // namespace engine
