/*
 * Turns a JSON document into an immutable animation clip of transform tracks, parameter curves and
 * timed events. Read takes the three lists through ReadList, which calls one reader per element;
 * tracks and curves pass their key lists on to ReadKeys. Problems are collected in the shared
 * ContentReader instead of stopping at the first, so the helpers may return half-filled items.
 * Read therefore compares the error count before and after, and builds a clip only if nothing was
 * added. Checks across items, for duplicates and for the length, come after the lists are read.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include "engine/animation/ObjectFields.h"
#include "engine/scene/ContentReader.h"

namespace engine {

namespace {

// Formats a time for messages without trailing zeros: 1.5 becomes "1.500000", then "1.5 s", and 2
// becomes "2.000000", then "2.", then "2 s". The decimal point stops the trimming, so 10 keeps its
// own zero.
std::string Seconds(float t) {
    std::string text = std::to_string(t);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text + " s";
}

// Reads one key [time, v0, v1, ...] of N values after the time.
template <int N>
std::optional<std::array<float, N + 1>> ReadKey(const nlohmann::json& key, ContentReader& r) {
    // The size must match exactly: a position key with N = 3 has four numbers, a curve key with N
    // = 1 has two.
    if (!key.is_array() || key.size() != N + 1) {
        r.Error("expected a key [time, " + std::to_string(N) + " value" + (N > 1 ? "s" : "") + "], got " +
                ContentReader::KindOf(key));
        return std::nullopt;
    }
    std::array<float, N + 1> values{};
    for (int i = 0; i <= N; ++i) {
        ContentReader::Scope s(r, static_cast<size_t>(i));
        if (!detail::ReadFloat(key[i], r, values[static_cast<size_t>(i)])) return std::nullopt;
    }
    return values;
}

// Reads a list of keys in time order; `convert` turns the N values into the key value.
template <int N, typename T, typename Convert>
void ReadKeys(const nlohmann::json& list, ContentReader& r, std::vector<Keyframe<T>>& out, Convert convert) {
    // A faulty key is reported and skipped while the rest are still read, so one pass can report
    // several mistakes. What ends up in the output is non-negative and in time order.
    if (!list.is_array() || list.empty()) {
        r.Error("expected a non-empty array of keys, got " + ContentReader::KindOf(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        ContentReader::Scope s(r, i);
        const auto key = ReadKey<N>(list[i], r);
        if (!key) continue;
        const float time = (*key)[0];
        if (time < 0.f) {
            r.Error("key time " + Seconds(time) + " is negative");
            continue;
        }
        // The comparison is with the last accepted key, not the last one listed: for times 0, 2,
        // 1, 3 only the 1 is rejected. Equal times pass and keep their listed order.
        if (!out.empty() && time < out.back().time) {
            r.Error("key at " + Seconds(time) + " comes after a key at " + Seconds(out.back().time) +
                    "; keys must be in time order");
            continue;
        }
        // The converter gets the whole key with the time still at index 0, which is why the
        // converters read their values from index 1.
        out.push_back({time, convert(*key)});
    }
}

vec3 ToVec3(const std::array<float, 4>& k) {
    return {k[1], k[2], k[3]};
}

// Relies on the keys being in time order, so the last one is the latest. An empty list counts as
// 0, which never raises the maximum in LatestTime.
template <typename T>
float LastTime(const std::vector<Keyframe<T>>& keys) {
    return keys.empty() ? 0.f : keys.back().time;
}

AnimationClip::Track ReadTrack(const nlohmann::json& value, ContentReader& r) {
    AnimationClip::Track track;
    ObjectFields fields(value, r, "track", {"path", "position", "rotation", "scale"});
    if (!fields.Valid()) return track;
    fields.Require("path", track.path);
    if (!fields.Has("position") && !fields.Has("rotation") && !fields.Has("scale")) {
        r.Error("track '" + track.path + "' needs \"position\", \"rotation\" or \"scale\" keys");
    }
    if (fields.Has("position")) {
        ContentReader::Scope s(r, "position");
        ReadKeys<3>(fields.Get("position"), r, track.position, ToVec3);
    }
    // The three angles become a quaternion while loading. Keys a full turn apart therefore end up
    // as the same orientation.
    if (fields.Has("rotation")) {
        ContentReader::Scope s(r, "rotation");
        ReadKeys<3>(fields.Get("rotation"), r, track.rotation,
                    [](const std::array<float, 4>& k) { return EulerToQuat(ToVec3(k)); });
    }
    if (fields.Has("scale")) {
        ContentReader::Scope s(r, "scale");
        ReadKeys<3>(fields.Get("scale"), r, track.scale, ToVec3);
    }
    return track;
}

AnimationClip::Curve ReadCurve(const nlohmann::json& value, ContentReader& r) {
    AnimationClip::Curve curve;
    ObjectFields fields(value, r, "curve", {"parameter", "keys"});
    if (!fields.Valid()) return curve;
    fields.Require("parameter", curve.parameter);
    if (!fields.Has("keys")) {
        fields.Missing("keys");
        return curve;
    }
    ContentReader::Scope s(r, "keys");
    ReadKeys<1>(fields.Get("keys"), r, curve.keys, [](const std::array<float, 2>& k) { return k[1]; });
    return curve;
}

AnimationClip::EventKey ReadEvent(const nlohmann::json& value, ContentReader& r) {
    AnimationClip::EventKey event;
    ObjectFields fields(value, r, "event", {"time", "method", "argument"});
    if (!fields.Valid()) return event;
    // The range check runs only if Require succeeded, so a time that could not be read is not
    // judged as well.
    if (fields.Require("time", event.time) && event.time < 0.f) {
        ContentReader::Scope s(r, "time");
        r.Error("event time " + Seconds(event.time) + " is negative");
    }
    if (fields.Require("method", event.method) && event.method.empty()) {
        ContentReader::Scope s(r, "method");
        r.Error("an event needs a method name");
    }
    fields.Read("argument", event.argument);
    return event;
}

// A missing list is allowed and gives an empty result. Elements that had errors are still added,
// which keeps each index equal to its place in the document; CheckDuplicates needs that to report
// the right entry.
template <typename T, typename ReadOne>
std::vector<T> ReadList(const ObjectFields& fields, const char* key, ContentReader& r, ReadOne readOne) {
    std::vector<T> items;
    if (!fields.Has(key)) return items;
    ContentReader::Scope s(r, key);
    const auto& list = fields.Get(key);
    if (!list.is_array()) {
        r.Error("expected an array, got " + ContentReader::KindOf(list));
        return items;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        ContentReader::Scope item(r, i);
        items.push_back(readOne(list[i], r));
    }
    return items;
}

float LatestTime(const std::vector<AnimationClip::Track>& tracks,
                 const std::vector<AnimationClip::Curve>& curves,
                 const std::vector<AnimationClip::EventKey>& events) {
    float latest = 0.f;
    for (const auto& t : tracks) {
        latest = std::max({latest, LastTime(t.position), LastTime(t.rotation), LastTime(t.scale)});
    }
    for (const auto& c : curves) latest = std::max(latest, LastTime(c.keys));
    // Events are still in document order here, so every one is compared instead of just the last.
    for (const auto& e : events) latest = std::max(latest, e.time);
    return latest;
}

// The member pointer selects the identifying field, so the same code compares tracks by path and
// curves by parameter. The first item with a name passes, and each later one is reported at its
// own index.
template <typename T>
void CheckDuplicates(const std::vector<T>& items, const char* list, std::string T::*name, const char* what,
                     ContentReader& r) {
    std::set<std::string> seen;
    for (size_t i = 0; i < items.size(); ++i) {
        if (seen.insert(items[i].*name).second) continue;
        ContentReader::Scope s(r, list);
        ContentReader::Scope item(r, i);
        std::string message = "a second ";
        message.append(what).append(" for '").append(items[i].*name).append("'");
        r.Error(message);
    }
}

}  // namespace

AnimationClip::AnimationClip(float length, std::vector<Track> tracks, std::vector<Curve> curves,
                             std::vector<EventKey> events)
    : length_(length), tracks_(std::move(tracks)), curves_(std::move(curves)), events_(std::move(events)) {
    // The stable sort keeps events with equal times in the order they were listed. Track and curve
    // keys are not sorted here; their order comes from ReadKeys.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
}

std::shared_ptr<const AnimationClip> AnimationClip::Read(const nlohmann::json& document, ContentReader& r) {
    // The reader may already hold errors from earlier content, so only those added from here on
    // count against this clip.
    const size_t before = r.Errors().size();
    ObjectFields fields(document, r, "animation clip", {"length", "tracks", "curves", "events"});
    if (!fields.Valid()) return nullptr;
    auto tracks = ReadList<Track>(fields, "tracks", r, ReadTrack);
    auto curves = ReadList<Curve>(fields, "curves", r, ReadCurve);
    auto events = ReadList<EventKey>(fields, "events", r, ReadEvent);
    CheckDuplicates(tracks, "tracks", &Track::path, "track", r);
    CheckDuplicates(curves, "curves", &Curve::parameter, "curve", r);

    const float latest = LatestTime(tracks, curves, events);
    // Without a "length" the clip ends at its last key or event, so a last key at 1.5 gives 1.5 s.
    // An explicit length may be longer, to hold the end, but not shorter: 1 with that key is an
    // error.
    float length = latest;
    if (fields.Read("length", length)) {
        ContentReader::Scope s(r, "length");
        if (length <= 0.f) {
            r.Error("a clip's length must be positive, got " + Seconds(length));
        } else if (latest > length) {
            r.Error("a key or event at " + Seconds(latest) + " lies beyond the clip's length of " +
                    Seconds(length));
        }
    } else if (length <= 0.f && r.Errors().size() == before) {
        // Reached when no length was read and nothing lies after time 0, as with a single pose
        // keyed at 0. It is reported only if there are no other errors, since a rejected key might
        // have supplied the length.
        r.Error("a clip needs a \"length\" or keys after time 0");
    }
    if (r.Errors().size() != before) return nullptr;
    return std::make_shared<AnimationClip>(length, std::move(tracks), std::move(curves), std::move(events));
}

}  // namespace engine
