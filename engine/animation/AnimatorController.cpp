/*
 * Turns a JSON description into a linked state machine in which names have become indices. Read
 * parses in dependency order: parameters first, because states and conditions look them up, then
 * states, then the transitions that join them. Problems pile up in the shared reader instead of
 * stopping the parse, and one comparison of the error count at the end decides whether a
 * controller is built. The constructor then has Link derive the lookup tables, which are plain
 * indices into the controller's own vectors, so the order of those vectors must not change
 * afterwards.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <utility>

#include "engine/animation/ObjectFields.h"
#include "engine/scene/ContentReader.h"

namespace engine {

namespace {

using ParameterType = AnimatorController::ParameterType;
using ConditionMode = AnimatorController::ConditionMode;

// Used in both directions: ReadName maps text to the enum, and NameOf and NameList put the same
// spellings into error messages.
constexpr std::pair<const char*, ParameterType> kParameterTypes[] = {
    {"Float", ParameterType::Float},
    {"Int", ParameterType::Int},
    {"Bool", ParameterType::Bool},
    {"Trigger", ParameterType::Trigger},
};
constexpr std::pair<const char*, ConditionMode> kModes[] = {
    {"True", ConditionMode::True}, {"False", ConditionMode::False},   {"Greater", ConditionMode::Greater},
    {"Less", ConditionMode::Less}, {"Equals", ConditionMode::Equals}, {"NotEqual", ConditionMode::NotEqual},
};
// Reserved word for the source of a transition. ReadState refuses it as a state name, which keeps
// "from" unambiguous.
constexpr const char* kAny = "Any";

template <typename E, size_t N>
std::string NameList(const std::pair<const char*, E> (&table)[N]) {
    std::string list;
    for (const auto& [name, value] : table) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

template <typename E, size_t N>
const char* NameOf(const std::pair<const char*, E> (&table)[N], E value) {
    for (const auto& [name, v] : table) {
        if (v == value) return name;
    }
    return "?";
}

// Reads `key` as one of the names of `table`.
template <typename E, size_t N>
bool ReadName(const ObjectFields& fields, const char* key, const std::pair<const char*, E> (&table)[N],
              E& out, ContentReader& r) {
    std::string text;
    // An absent key returns false without an error, so callers for which the key is mandatory test
    // Has first.
    if (!fields.Read(key, text)) return false;
    for (const auto& [name, value] : table) {
        if (text != name) continue;
        out = value;
        return true;
    }
    // The codec's own scope has closed by now, so the key is put back on the path for this
    // message.
    ContentReader::Scope s(r, key);
    r.Error("'" + text + "' is not one of " + NameList(table));
    return false;
}

// Iterates the array under `key` (if present) with the reader scoped to each item.
template <typename Fn>
void ForEachItem(const ObjectFields& fields, const char* key, ContentReader& r, Fn fn) {
    if (!fields.Has(key)) return;
    ContentReader::Scope s(r, key);
    const auto& list = fields.Get(key);
    if (!list.is_array()) return r.Error("expected an array, got " + ContentReader::KindOf(list));
    for (size_t i = 0; i < list.size(); ++i) {
        // Reopened on each pass, so an error raised inside fn carries the index of its own item.
        ContentReader::Scope item(r, i);
        fn(list[i]);
    }
}

// Linear search giving the first match, or -1 when there is none.
int IndexOfState(const std::vector<AnimatorController::State>& states, std::string_view name) {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int IndexOfParameter(const std::vector<AnimatorController::Parameter>& parameters, std::string_view name) {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Needs p.type to be set already, since the type picks the field: "default": 3 on an Int fills
// defaultInt and leaves defaultFloat at 0.
void ReadDefault(const ObjectFields& fields, AnimatorController::Parameter& p, ContentReader& r) {
    if (!fields.Has("default")) return;
    switch (p.type) {
        case ParameterType::Float:
            fields.Read("default", p.defaultFloat);
            break;
        case ParameterType::Int:
            fields.Read("default", p.defaultInt);
            break;
        case ParameterType::Bool:
            fields.Read("default", p.defaultBool);
            break;
        case ParameterType::Trigger: {
            ContentReader::Scope s(r, "default");
            r.Error("trigger '" + p.name + "' has no default; it starts unset");
            break;
        }
    }
}

std::vector<AnimatorController::Parameter> ReadParameters(const ObjectFields& doc, ContentReader& r) {
    std::vector<AnimatorController::Parameter> parameters;
    ForEachItem(doc, "parameters", r, [&](const nlohmann::json& item) {
        ObjectFields fields(item, r, "parameter", {"name", "type", "default"});
        AnimatorController::Parameter p;
        // Returning leaves only this item's lambda, so later parameters are still checked and one
        // load can report several problems.
        if (!fields.Valid() || !fields.Require("name", p.name)) return;
        if (!fields.Has("type")) return fields.Missing("type");
        if (!ReadName(fields, "type", kParameterTypes, p.type, r)) return;
        ReadDefault(fields, p, r);
        p.hash = AnimatorController::Hash(p.name);
        for (const auto& other : parameters) {
            if (other.name == p.name) return r.Error("a second parameter named '" + p.name + "'");
            // Two different names can hash alike. parameterByHash_ holds one index per hash, so
            // the later parameter would replace the earlier one and lookups of the earlier name
            // would fail.
            if (other.hash == p.hash) {
                return r.Error("parameters '" + other.name + "' and '" + p.name +
                               "' share an id; rename one");
            }
        }
        parameters.push_back(std::move(p));
    });
    return parameters;
}

void ReadClip(const ObjectFields& fields, AnimatorController::State& state, ContentReader& r) {
    if (!fields.Has("clip")) return;
    const auto& value = fields.Get("clip");
    // An object without an "asset" member is the clip itself and is parsed here. Everything else,
    // including values of the wrong kind, goes to the field codec, which opens its own "clip"
    // scope.
    if (value.is_object() && !value.contains("asset")) {
        ContentReader::Scope s(r, "clip");
        state.clip = Asset<AnimationClip>("", AnimationClip::Read(value, r));
        return;
    }
    fields.Read("clip", state.clip);
}

AnimatorController::State ReadState(const nlohmann::json& item,
                                    const std::vector<AnimatorController::Parameter>& parameters,
                                    ContentReader& r) {
    AnimatorController::State state;
    ObjectFields fields(item, r, "state", {"name", "tag", "clip", "speed", "loop", "speedParameter"});
    if (!fields.Valid()) return state;
    // The error alone is enough to fail the load, so parsing goes on and the remaining fields are
    // still checked.
    if (fields.Require("name", state.name) && state.name == kAny) {
        ContentReader::Scope s(r, "name");
        r.Error("'Any' names every state in transitions; a state cannot be called that");
    }
    fields.Read("tag", state.tag);
    ReadClip(fields, state, r);
    fields.Read("speed", state.speed);
    fields.Read("loop", state.loop);
    std::string speedParameter;
    if (fields.Read("speedParameter", speedParameter)) {
        ContentReader::Scope s(r, "speedParameter");
        // The index is stored even when the type check below fails. That does no harm to a loaded
        // controller, because the recorded error makes Read discard everything.
        state.speedParameter = IndexOfParameter(parameters, speedParameter);
        if (state.speedParameter < 0) {
            r.Error("no parameter named '" + speedParameter + "'");
        } else if (parameters[state.speedParameter].type != ParameterType::Float) {
            r.Error("speed parameter '" + speedParameter + "' must be a Float");
        }
    }
    return state;
}

std::vector<AnimatorController::State> ReadStates(
    const ObjectFields& doc, const std::vector<AnimatorController::Parameter>& parameters, ContentReader& r) {
    std::vector<AnimatorController::State> states;
    if (!doc.Has("states")) {
        doc.Missing("states");
        return states;
    }
    ForEachItem(doc, "states", r, [&](const nlohmann::json& item) {
        auto state = ReadState(item, parameters, r);
        // A non-object item or one without a name comes back with an empty name, and its error has
        // already been recorded.
        if (state.name.empty()) return;
        if (IndexOfState(states, state.name) >= 0)
            return r.Error("a second state named '" + state.name + "'");
        states.push_back(std::move(state));
    });
    // A value that is not an array was reported by ForEachItem, so the check for emptiness applies
    // to real arrays only and avoids a second message.
    if (states.empty() && doc.Get("states").is_array()) {
        ContentReader::Scope s(r, "states");
        r.Error("a controller needs at least one state");
    }
    return states;
}

// Floats get no equality tests, Ints accept all four comparisons, and a Trigger can only be tested
// for being set. ReadCondition relies on True fitting both Bool and Trigger, as that is the mode
// left in place when none is written.
bool ModeFits(ParameterType type, ConditionMode mode) {
    switch (type) {
        case ParameterType::Float:
            return mode == ConditionMode::Greater || mode == ConditionMode::Less;
        case ParameterType::Int:
            return mode != ConditionMode::True && mode != ConditionMode::False;
        case ParameterType::Bool:
            return mode == ConditionMode::True || mode == ConditionMode::False;
        case ParameterType::Trigger:
            return mode == ConditionMode::True;
    }
    return false;
}

// Fills c and returns true only for a complete condition. On false the reason is already in the
// reader, so the caller just has to drop the transition.
bool ReadCondition(const nlohmann::json& item, const std::vector<AnimatorController::Parameter>& parameters,
                   AnimatorController::Condition& c, ContentReader& r) {
    ObjectFields fields(item, r, "condition", {"parameter", "mode", "threshold"});
    std::string name;
    if (!fields.Valid() || !fields.Require("parameter", name)) return false;
    c.parameter = IndexOfParameter(parameters, name);
    if (c.parameter < 0) {
        ContentReader::Scope s(r, "parameter");
        r.Error("no parameter named '" + name + "'");
        return false;
    }
    const ParameterType type = parameters[c.parameter].type;
    const bool numeric = type == ParameterType::Float || type == ParameterType::Int;
    // Without this check a numeric condition would keep the default mode True and be rejected
    // below for a mode the file never mentioned.
    if (numeric && !fields.Has("mode")) {
        fields.Missing("mode");
        return false;
    }
    if (fields.Has("mode") && !ReadName(fields, "mode", kModes, c.mode, r)) return false;
    if (!ModeFits(type, c.mode)) {
        ContentReader::Scope s(r, "mode");
        r.Error(std::string("a ") + NameOf(kParameterTypes, type) + " parameter cannot be tested with '" +
                NameOf(kModes, c.mode) + "'");
        return false;
    }
    if (!numeric && fields.Has("threshold")) {
        ContentReader::Scope s(r, "threshold");
        r.Error("'" + name + "' is a " + NameOf(kParameterTypes, type) + " and takes no threshold");
        return false;
    }
    // Non-numeric conditions are finished here. Numeric ones must supply a threshold, as its
    // default of 0 would otherwise be compared against unnoticed.
    return !numeric || fields.Require("threshold", c.threshold);
}

// Returns a state index, kAnyState, or -2 for failure. Failure needs its own value because -1
// already means Any.
int ReadStateName(const ObjectFields& fields, const char* key,
                  const std::vector<AnimatorController::State>& states, bool allowAny, ContentReader& r) {
    std::string name;
    if (!fields.Require(key, name)) return -2;
    // Tested before the lookup because Any is not an entry in states. Targets and the default
    // state pass allowAny as false, so there the word is looked up like an ordinary name.
    if (allowAny && name == kAny) return AnimatorController::kAnyState;
    const int index = IndexOfState(states, name);
    if (index < 0) {
        ContentReader::Scope s(r, key);
        r.Error("no state named '" + name + "'");
        return -2;
    }
    return index;
}

// Needs t.from to be resolved, since two of the rules depend on it. Violations are only recorded
// in the reader; the transition may still be added to the list, but the load fails.
void ReadTransitionTiming(const ObjectFields& fields, AnimatorController::Transition& t, ContentReader& r) {
    t.hasExitTime = fields.Read("exitTime", t.exitTime);
    if (t.hasExitTime && t.exitTime < 0.f) {
        ContentReader::Scope s(r, "exitTime");
        r.Error("an exit time cannot be negative");
    }
    if (t.hasExitTime && t.from == AnimatorController::kAnyState) {
        ContentReader::Scope s(r, "exitTime");
        r.Error("a transition from Any has no state of its own to time its exit by");
    }
    if (fields.Read("duration", t.duration) && t.duration < 0.f) {
        ContentReader::Scope s(r, "duration");
        r.Error("a cross-fade duration cannot be negative");
    }
    // Both ends of the range are accepted: 0 and 1 pass, 1.01 does not.
    if (fields.Read("offset", t.offset) && (t.offset < 0.f || t.offset > 1.f)) {
        ContentReader::Scope s(r, "offset");
        r.Error("an offset is a normalized time from 0 to 1");
    }
    // Read returns true for any well-formed value, so on an ordinary transition even an explicit
    // false is an error.
    if (fields.Read("canTransitionToSelf", t.canTransitionToSelf) &&
        t.from != AnimatorController::kAnyState) {
        ContentReader::Scope s(r, "canTransitionToSelf");
        r.Error("only transitions from Any can choose whether they re-enter their own target");
    }
}

std::vector<AnimatorController::Transition> ReadTransitions(
    const ObjectFields& doc, const std::vector<AnimatorController::Parameter>& parameters,
    const std::vector<AnimatorController::State>& states, ContentReader& r) {
    std::vector<AnimatorController::Transition> transitions;
    ForEachItem(doc, "transitions", r, [&](const nlohmann::json& item) {
        ObjectFields fields(
            item, r, "transition",
            {"from", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
        if (!fields.Valid()) return;
        AnimatorController::Transition t;
        t.from = ReadStateName(fields, "from", states, true, r);
        t.to = ReadStateName(fields, "to", states, false, r);
        // A bad endpoint only clears the flag, so conditions and timing are still read and their
        // errors reported in the same load.
        bool ok = t.from != -2 && t.to != -2;
        ForEachItem(fields, "conditions", r, [&](const nlohmann::json& c) {
            AnimatorController::Condition condition;
            if (ReadCondition(c, parameters, condition, r)) {
                t.conditions.push_back(condition);
            } else {
                ok = false;
            }
        });
        ReadTransitionTiming(fields, t, r);
        // Has to follow both the conditions and the timing, as either can satisfy it. It is
        // skipped once ok is false, because a rejected condition also leaves the list empty and
        // the message would mislead.
        if (ok && t.conditions.empty() && !t.hasExitTime) {
            r.Error("a transition needs conditions or an exit time, or it would fire every frame");
            return;
        }
        if (ok) transitions.push_back(std::move(t));
    });
    return transitions;
}

// Link accepts a curve for a parameter of any type, so this check is what ensures that the driven
// parameters of a loaded controller are Floats.
void CheckCurves(const std::vector<AnimatorController::State>& states,
                 const std::vector<AnimatorController::Parameter>& parameters, ContentReader& r) {
    for (size_t i = 0; i < states.size(); ++i) {
        if (!states[i].clip) continue;
        for (const auto& curve : states[i].clip->Curves()) {
            const int p = IndexOfParameter(parameters, curve.parameter);
            if (p >= 0 && parameters[p].type == ParameterType::Float) continue;
            // The scopes that ReadStates opened have closed, so the path is rebuilt by hand.
            ContentReader::Scope s(r, "states");
            ContentReader::Scope item(r, i);
            ContentReader::Scope clip(r, "clip");
            r.Error("the clip of state '" + states[i].name + "' drives '" + curve.parameter +
                    "', which is not a Float parameter of this controller");
        }
    }
}

}  // namespace

// Checks nothing itself: each transition's from must be kAnyState or a valid state index, because
// Link indexes states_ with it directly. Read guarantees this for loaded data.
AnimatorController::AnimatorController(std::vector<Parameter> parameters, std::vector<State> states,
                                       std::vector<Transition> transitions, int defaultState)
    : parameters_(std::move(parameters)),
      states_(std::move(states)),
      transitions_(std::move(transitions)),
      defaultState_(defaultState) {
    Link();
}

// The order of the passes matters: the hash table must be filled before FindParameter is used, and
// driven_ must be complete before drivenCurves is sized from it. The passes append to their lists,
// so a second call would duplicate entries.
void AnimatorController::Link() {
    for (size_t i = 0; i < parameters_.size(); ++i)
        parameterByHash_[parameters_[i].hash] = static_cast<int>(i);
    // Walking the list in index order keeps the authored order within each state's list and within
    // anyState_.
    for (size_t i = 0; i < transitions_.size(); ++i) {
        const int from = transitions_[i].from;
        (from == kAnyState ? anyState_ : states_[from].transitions).push_back(static_cast<int>(i));
    }
    for (auto& state : states_) {
        if (!state.clip) continue;
        // Each distinct path gets one slot shared by all clips. If one clip has tracks hip and arm
        // and the next has arm and leg, targetPaths_ becomes hip, arm, leg and the trackTargets
        // are {0, 1} and {1, 2}.
        for (const auto& track : state.clip->Tracks()) {
            auto it = std::find(targetPaths_.begin(), targetPaths_.end(), track.path);
            // The iterator returned by insert is used because growing the vector can invalidate
            // the old one.
            if (it == targetPaths_.end()) it = targetPaths_.insert(targetPaths_.end(), track.path);
            state.trackTargets.push_back(static_cast<int>(it - targetPaths_.begin()));
        }
        for (const auto& curve : state.clip->Curves()) {
            const int p = FindParameter(curve.parameter);
            if (p >= 0 && std::find(driven_.begin(), driven_.end(), p) == driven_.end()) driven_.push_back(p);
        }
    }
    // drivenCurves runs parallel to driven_. With driven_ = {4, 2}, a clip whose curve 0 drives
    // parameter 2 gets {-1, 0}. If two curves of a clip drive the same parameter, the later one
    // wins.
    for (auto& state : states_) {
        state.drivenCurves.assign(driven_.size(), -1);
        if (!state.clip) continue;
        const auto& curves = state.clip->Curves();
        for (size_t c = 0; c < curves.size(); ++c) {
            const auto it = std::find(driven_.begin(), driven_.end(), FindParameter(curves[c].parameter));
            if (it != driven_.end()) state.drivenCurves[it - driven_.begin()] = static_cast<int>(c);
        }
    }
}

int AnimatorController::FindParameter(int hash) const {
    const auto it = parameterByHash_.find(hash);
    return it == parameterByHash_.end() ? -1 : it->second;
}

// The name is compared as well, since an unknown name may hash to the id of an existing parameter.
int AnimatorController::FindParameter(std::string_view name) const {
    const int index = FindParameter(Hash(name));
    return index >= 0 && parameters_[index].name == name ? index : -1;
}

int AnimatorController::FindState(std::string_view name) const {
    return IndexOfState(states_, name);
}

// This is 32-bit FNV-1a, computed unsigned so that the multiplication wraps. The result often
// comes out negative as an int: "a" gives 0xE40C292C, which is -468965076. The sign of an id
// therefore says nothing about its validity.
int AnimatorController::Hash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast stops bytes above 127 from being sign-extended, which would make the hash
        // depend on whether char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

std::shared_ptr<const AnimatorController> AnimatorController::Read(const nlohmann::json& document,
                                                                   ContentReader& r) {
    // The reader may already hold errors from other content, so only growth beyond this count
    // fails the load.
    const size_t before = r.Errors().size();
    ObjectFields doc(document, r, "animator controller",
                     {"parameters", "defaultState", "states", "transitions"});
    if (!doc.Valid()) return nullptr;
    auto parameters = ReadParameters(doc, r);
    auto states = ReadStates(doc, parameters, r);
    CheckCurves(states, parameters, r);
    auto transitions = ReadTransitions(doc, parameters, states, r);
    // Without the field the first state is the default. Index 0 exists whenever the load succeeds,
    // because an empty state list is an error.
    int defaultState = 0;
    if (doc.Has("defaultState")) defaultState = ReadStateName(doc, "defaultState", states, false, r);
    // Must stay ahead of the construction: it keeps failed lookups such as -2 away from Link,
    // which would use them as indices.
    if (r.Errors().size() != before) return nullptr;
    return std::make_shared<AnimatorController>(std::move(parameters), std::move(states),
                                                std::move(transitions), defaultState);
}

}  // namespace engine
