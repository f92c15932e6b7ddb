#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// The sun: a directional light shining along its object's forward (+Z) axis.
// The first active one lights the world; without one the world is lit from
// above and slightly in front.
class Light : public Component {
  public:
    Color color = Colors::White;
    float intensity = 1.f;

    vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
