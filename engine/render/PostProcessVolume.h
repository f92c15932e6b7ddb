#pragma once

#include <string_view>
#include <type_traits>

#include "engine/render/PostProcessProfile.h"
#include "engine/scene/Component.h"

namespace engine {

// The post pass of the view: the first active volume's profile is applied to
// the finished 3D frame (the UI is drawn after it, untouched).
class PostProcessVolume : public Component {
  public:
    PostProcessProfile profile;

    PostProcessProfile& Profile() { return profile; }
    // The effect of type T in the profile: Vignette or ChromaticAberration.
    template <typename T>
    T* GetSetting() {
        if constexpr (std::is_same_v<T, Vignette>) return &profile.vignette;
        if constexpr (std::is_same_v<T, ChromaticAberration>) return &profile.chromaticAberration;
        return nullptr;
    }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
