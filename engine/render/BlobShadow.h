#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

// A soft round shadow on the ground below its object: on the highest shadow
// receiver under it, else on y = 0. It fades out as the object rises. With
// `follow` set it slides along under that transform instead (a character's
// pelvis, so the shadow stays under a knocked-out body wherever it lands).
class BlobShadow : public Component {
  public:
    float size = 1.f;  // diameter on the ground
    float opacity = 0.35f;
    float fadeHeight = 4.f;  // height above the ground at which it has faded out
    vec3 offset{0.f};        // from the object's position, in world space
    Ref<Transform> follow;   // whose ground position the shadow takes, when set

    // Where the shadow is cast from: the followed transform's position (else the object's), plus the offset.
    vec3 Source() const;
    // How high the source stood above the object when the shadow came on: a standing
    // character's pelvis casts a full shadow, one thrown up high a fading one.
    float RestHeight() const { return restHeight_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    float restHeight_ = 0.f;
};

}  // namespace engine
