#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A soft round shadow on the ground below its object: on the highest shadow
// receiver under it, else on y = 0. It fades out as the object rises.
class BlobShadow : public Component {
  public:
    std::string_view TypeName() const override { return "BlobShadow"; }

    float size = 1.f;  // diameter on the ground
    float opacity = 0.35f;
    float fadeHeight = 4.f;  // height above the ground at which it has faded out
    vec3 offset{0.f};        // from the object's position, in world space

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
