#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/Keyframe.h"
#include "engine/core/Math.h"

namespace engine {

class ContentReader;

// A keyframed animation: local position, rotation and scale tracks on child
// transforms named by path below the animator ("Pelvis/Spine"; "" is the
// animator's own object), float curves that drive animator parameters, and
// events that call a named method at a clip time. Shared and read-only once
// loaded.
//
// Content form (times in seconds, rotations as Euler degrees):
//   { "length": 0.8,
//     "tracks": [ { "path": "Pelvis", "position": [[0, 0, 1, 0], [0.4, 0, 1.05, 0]],
//                   "rotation": [[0, 0, 0, 0]], "scale": [[0, 1, 1, 1]] } ],
//     "curves": [ { "parameter": "kickVelocity", "keys": [[0, 0], [0.2, 1]] } ],
//     "events": [ { "time": 0.3, "method": "OnMelee", "argument": "RightFoot" } ] }
// "length" may be left out: it is then the time of the last key or event.
class AnimationClip {
  public:
    struct Track {
        std::string path;
        std::vector<Keyframe<vec3>> position;
        std::vector<Keyframe<quat>> rotation;
        std::vector<Keyframe<vec3>> scale;
    };
    struct Curve {
        std::string parameter;
        std::vector<Keyframe<float>> keys;
    };
    struct EventKey {
        float time = 0.f;
        std::string method;
        std::string argument;
    };

    // Events are kept sorted by time; `length` must be positive.
    AnimationClip(float length, std::vector<Track> tracks, std::vector<Curve> curves,
                  std::vector<EventKey> events);

    float Length() const { return length_; }
    const std::vector<Track>& Tracks() const { return tracks_; }
    const std::vector<Curve>& Curves() const { return curves_; }
    const std::vector<EventKey>& Events() const { return events_; }

    // Reads a clip description; every problem goes to the reader, and the result
    // is null when there was one.
    static std::shared_ptr<const AnimationClip> Read(const nlohmann::json& document, ContentReader& reader);

  private:
    float length_;
    std::vector<Track> tracks_;
    std::vector<Curve> curves_;
    std::vector<EventKey> events_;
};

}  // namespace engine
