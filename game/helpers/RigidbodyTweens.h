#pragma once

#include "engine/async/Tween.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// Tweens that move a rigid body through the physics rather than its transform.
class RigidbodyTweens {
  public:
    // Turns the body to `end` along the shorter arc with MoveRotation in every
    // physics step (kinematic bodies sweep and push what they meet). The tween
    // targets the body, so it stops with it.
    static engine::Tween Rotate(engine::Rigidbody& body, const engine::quat& end, float duration) {
        engine::Rigidbody* b = &body;
        engine::Tween tween = engine::Tween::To(
            [b] { return b->Rotation(); }, [b](const engine::quat& q) { b->MoveRotation(q); }, end, duration);
        tween.SetUpdate(engine::UpdateMode::Fixed).SetTarget(body);
        return tween;
    }
};

}  // namespace game
