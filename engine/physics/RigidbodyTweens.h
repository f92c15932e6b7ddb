#pragma once

#include "engine/async/Tween.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Tweens that move a rigid body through the physics rather than its transform.
class RigidbodyTweens {
  public:
    // Turns the body to `end` along the shorter arc with MoveRotation in every
    // physics step (kinematic bodies sweep and push what they meet). The tween
    // targets the body, so it stops with it.
    static Tween Rotate(Rigidbody& body, const quat& end, float duration) {
        Rigidbody* b = &body;
        Tween tween = Tween::To([b] { return b->Rotation(); }, [b](const quat& q) { b->MoveRotation(q); },
                                end, duration);
        tween.SetUpdate(UpdateMode::Fixed).SetTarget(body);
        return tween;
    }
};

}  // namespace engine
