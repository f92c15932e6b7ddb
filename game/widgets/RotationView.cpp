/*
 * Turns its object a little at each update by speed times the frame's time, so the pace does not
 * depend on the frame rate: 90 degrees per second over 0.5 seconds is 45.
 */
#include "game/widgets/RotationView.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

void RotationView::Update() {
    // A zero axis cannot be normalized.
    if (axis == engine::vec3(0.f)) return;
    const float dt = scaledTime ? engine::Time::DeltaTime() : engine::Time::UnscaledDeltaTime();
    const engine::quat turn = engine::AngleAxis(speed * dt, glm::normalize(axis));
    engine::Transform& t = transform();
    if (useLocalAxis) {
        // The turn on the right goes about the object's own axes; on the left, below, about the
        // world's.
        t.SetLocalRotation(t.LocalRotation() * turn);
    } else {
        t.SetRotation(turn * t.Rotation());
    }
}

void RotationView::Register(engine::TypeRegistry& types) {
    types.Component<RotationView>("RotationView")
        .Field("speed", &RotationView::speed)
        .Field("axis", &RotationView::axis)
        .Field("useLocalAxis", &RotationView::useLocalAxis)
        .Field("scaledTime", &RotationView::scaledTime);
}

}  // namespace game
