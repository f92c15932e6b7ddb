/*
 * Moves its object along a path by a normalized percent. Each update converts speed into a
 * fraction of the path, lets Wrap settle any overshoot, applies the pose and then signals arrival.
 */
#include "engine/animation/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

SplineFollower::SplineFollower() = default;
SplineFollower::~SplineFollower() = default;

void SplineFollower::SetPercent(float percent) {
    percent_ = std::clamp(percent, 0.f, 1.f);
    if (IsActiveAndEnabled()) ApplyPose();
}

quat SplineFollower::Orientation() const {
    if (!path) return transform().Rotation();
    const quat along = path->EvaluateOrientation(percent_);
    // Travelling backward, the object is turned half round to face its motion.
    return direction == Direction::Forward ? along : along * AngleAxis(180.f, Vec3::Up);
}

void SplineFollower::ApplyPose() {
    if (!path || path->PointCount() == 0) return;
    const vec3 position = path->EvaluatePosition(percent_);
    if (applyRotation) {
        transform().SetPositionAndRotation(position, Orientation());
    } else {
        transform().SetPosition(position);
    }
}

void SplineFollower::Start() {
    if (!playOnStart) return;
    ApplyPose();
    Play();
}

void SplineFollower::Update() {
    Advance(Time::DeltaTime());
}

void SplineFollower::Advance(float deltaTime) {
    if (!playing_ || !path) return;
    const float length = path->Length();
    if (length <= 0.f) return;
    const float sign = direction == Direction::Forward ? 1.f : -1.f;
    // Dividing by length makes this a fraction: speed 2 for 0.5 s on a length of 10 gives 0.1.
    const float step = sign * speed * deltaTime / length;
    if (step == 0.f) return;
    float next = percent_ + step;
    const bool arrived = (step > 0.f && next >= 1.f) || (step < 0.f && next <= 0.f);
    if (arrived) Wrap(next, step > 0.f);
    percent_ = next;
    ApplyPose();
    // Comes last, so percent, pose and playing state are already settled.
    if (arrived) EndReached();
}

void SplineFollower::Wrap(float& next, bool atEnd) {
    switch (wrapMode) {
        case WrapMode::Clamp:
            next = atEnd ? 1.f : 0.f;
            playing_ = false;
            break;
        case WrapMode::Loop:
            // 1.25 becomes 0.25 and -0.25 becomes 0.75.
            next -= std::floor(next);
            break;
        case WrapMode::PingPong:
            // Reflects the overshoot, so 1.2 becomes 0.8; the clamp catches steps longer than the
            // path.
            next = std::clamp(atEnd ? 2.f - next : -next, 0.f, 1.f);
            direction = atEnd ? Direction::Backward : Direction::Forward;
            break;
    }
}

}  // namespace engine
