#pragma once

#include <string_view>

namespace engine {

// What an Animator reports about a state it plays. The name and tag point into
// the controller asset and stay valid while the animator keeps that controller.
struct AnimatorStateInfo {
    std::string_view name;
    std::string_view tag;
    // Passes played so far: 0.5 is half way through the first pass, 2.25 a quarter
    // into the third (a clip that does not loop holds its last pose past 1).
    float normalizedTime = 0.f;
    float length = 0.f;  // seconds of one pass
    bool loop = false;

    bool Valid() const { return !name.empty(); }
    bool IsName(std::string_view n) const { return Valid() && name == n; }
    bool IsTag(std::string_view t) const { return Valid() && tag == t; }
};

}  // namespace engine
