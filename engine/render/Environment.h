#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// The scene's ambient light and linear distance fog. The first active one
// applies; without one the ambient is a soft grey and there is no fog.
class Environment : public Component {
  public:
    Color ambientColor{0.45f, 0.45f, 0.5f, 1.f};
    bool fogEnabled = false;
    Color fogColor{0.75f, 0.85f, 0.95f, 1.f};
    float fogStart = 30.f;
    float fogEnd = 120.f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
