/*
 * Builds tweens that read and write one part of a transform's pose. Position, rotation and scale
 * tweens go through On, which makes a value tween from a getter, a setter and an end; the
 * single-axis ones reach it through Axis. Shakes and punches have no single end value to head for,
 * so they build their own core and hand it to Tween::Start. Both routes finish in Targeted, which
 * ties the tween to its transform.
 */
#include "engine/async/TransformTweens.h"

#include <memory>

#include "engine/async/PunchTween.h"
#include "engine/async/ShakeTween.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// The tween has already been handed to the runner here. Setting the target still works because the
// handle and the runner share one core, and for the same reason settings chained onto the returned
// handle reach the tween.
Tween Targeted(Tween tween, Transform& transform) {
    tween.SetTarget(transform);
    return tween;
}

// The type of the end value follows from what the getter returns: vec3 for Move, float for one
// axis, quat for Rotate. It is not deduced from the argument, so the end converts to the getter's
// type.
template <typename Getter, typename Setter>
Tween On(Transform& transform, Getter getter, Setter setter,
         const std::decay_t<std::invoke_result_t<Getter&>>& end, float duration) {
    return Targeted(Tween::To(std::move(getter), std::move(setter), end, duration), transform);
}

// One axis of a vector property; the other axes are read fresh on every write.
template <typename Read, typename Write>
Tween Axis(Transform& transform, int axis, Read read, Write write, float end, float duration) {
    // The lambdas outlive this call, so they keep the transform's address; the target set in
    // Targeted is what ties the tween's life to it.
    Transform* t = &transform;
    return On(
        transform, [t, axis, read] { return read(*t)[axis]; },
        [t, axis, read, write](float v) {
            // With MoveX and MoveY running together, each write replaces its own component and
            // keeps the other's latest value. A vector saved at the start would undo the other
            // tween's progress on every step.
            vec3 p = read(*t);
            p[axis] = v;
            write(*t, p);
        },
        end, duration);
}

// These four accessors give Axis plain functions to call, so world and local axis tweens share one
// implementation and differ only in the pair they pass.
vec3 WorldPosition(const Transform& t) {
    return t.Position();
}
void SetWorldPosition(Transform& t, const vec3& p) {
    t.SetPosition(p);
}
vec3 LocalPosition(const Transform& t) {
    return t.LocalPosition();
}
void SetLocalPosition(Transform& t, const vec3& p) {
    t.SetLocalPosition(p);
}

}  // namespace

// Writes the whole vector on every step, so it overrides a single-axis tween running on the same
// position; use the axis versions to combine movements.
Tween TransformTweens::Move(Transform& transform, const vec3& end, float duration) {
    Transform* t = &transform;
    return On(
        transform, [t] { return t->Position(); }, [t](const vec3& p) { t->SetPosition(p); }, end, duration);
}

// The number passed to Axis is the component index: 0 for x, 1 for y, 2 for z.
Tween TransformTweens::MoveX(Transform& transform, float end, float duration) {
    return Axis(transform, 0, WorldPosition, SetWorldPosition, end, duration);
}
Tween TransformTweens::MoveY(Transform& transform, float end, float duration) {
    return Axis(transform, 1, WorldPosition, SetWorldPosition, end, duration);
}
Tween TransformTweens::MoveZ(Transform& transform, float end, float duration) {
    return Axis(transform, 2, WorldPosition, SetWorldPosition, end, duration);
}

Tween TransformTweens::LocalMove(Transform& transform, const vec3& end, float duration) {
    Transform* t = &transform;
    return On(
        transform, [t] { return t->LocalPosition(); }, [t](const vec3& p) { t->SetLocalPosition(p); }, end,
        duration);
}

Tween TransformTweens::LocalMoveX(Transform& transform, float end, float duration) {
    return Axis(transform, 0, LocalPosition, SetLocalPosition, end, duration);
}
Tween TransformTweens::LocalMoveY(Transform& transform, float end, float duration) {
    return Axis(transform, 1, LocalPosition, SetLocalPosition, end, duration);
}
Tween TransformTweens::LocalMoveZ(Transform& transform, float end, float duration) {
    return Axis(transform, 2, LocalPosition, SetLocalPosition, end, duration);
}

Tween TransformTweens::Rotate(Transform& transform, const quat& end, float duration) {
    Transform* t = &transform;
    return On(
        transform, [t] { return t->Rotation(); }, [t](const quat& q) { t->SetRotation(q); }, end, duration);
}

// The angles become one orientation before the tween starts, so whole turns are lost: from no
// rotation, an end of (0, 360, 0) is where the transform already is and gives no spin.
Tween TransformTweens::Rotate(Transform& transform, const vec3& eulerEnd, float duration) {
    return Rotate(transform, EulerToQuat(eulerEnd), duration);
}

Tween TransformTweens::LocalRotate(Transform& transform, const quat& end, float duration) {
    Transform* t = &transform;
    return On(
        transform, [t] { return t->LocalRotation(); }, [t](const quat& q) { t->SetLocalRotation(q); }, end,
        duration);
}

Tween TransformTweens::LocalRotate(Transform& transform, const vec3& eulerEnd, float duration) {
    return LocalRotate(transform, EulerToQuat(eulerEnd), duration);
}

Tween TransformTweens::Scale(Transform& transform, const vec3& end, float duration) {
    Transform* t = &transform;
    return On(
        transform, [t] { return t->LocalScale(); }, [t](const vec3& s) { t->SetLocalScale(s); }, end,
        duration);
}

// One number fills all three components, so 2 means an end scale of (2, 2, 2), whatever the
// proportions were before.
Tween TransformTweens::Scale(Transform& transform, float uniformEnd, float duration) {
    return Scale(transform, vec3(uniformEnd), duration);
}

// The position to shake around is read when the shake begins, not here, so a move made during a
// delay is kept. The shake writes the full local position each step and overrides other writers of
// it meanwhile.
Tween TransformTweens::ShakePosition(Transform& transform, float duration, const vec3& strength, int vibrato,
                                     float randomness, bool fadeOut) {
    Transform* t = &transform;
    auto core = std::make_shared<ShakeTween>([t] { return t->LocalPosition(); },
                                             [t](const vec3& p) { t->SetLocalPosition(p); }, duration,
                                             strength, vibrato, randomness, fadeOut);
    return Targeted(Tween::Start(std::move(core)), transform);
}

// Gives each axis the same limit: a strength of 0.2 becomes (0.2, 0.2, 0.2).
Tween TransformTweens::ShakePosition(Transform& transform, float duration, float strength, int vibrato,
                                     float randomness, bool fadeOut) {
    return ShakePosition(transform, duration, vec3(strength), vibrato, randomness, fadeOut);
}

Tween TransformTweens::PunchPosition(Transform& transform, const vec3& punch, float duration, int vibrato,
                                     float elasticity) {
    Transform* t = &transform;
    auto core = std::make_shared<PunchTween>([t] { return t->LocalPosition(); },
                                             [t](const vec3& p) { t->SetLocalPosition(p); }, punch, duration,
                                             vibrato, elasticity);
    return Targeted(Tween::Start(std::move(core)), transform);
}

// Same core as PunchPosition, with the getter and setter swapped for local scale, so the punch is
// in scale units.
Tween TransformTweens::PunchScale(Transform& transform, const vec3& punch, float duration, int vibrato,
                                  float elasticity) {
    Transform* t = &transform;
    auto core = std::make_shared<PunchTween>([t] { return t->LocalScale(); },
                                             [t](const vec3& s) { t->SetLocalScale(s); }, punch, duration,
                                             vibrato, elasticity);
    return Targeted(Tween::Start(std::move(core)), transform);
}

Tween TransformTweens::PunchRotation(Transform& transform, const vec3& punchDegrees, float duration,
                                     int vibrato, float elasticity) {
    Transform* t = &transform;
    // Euler angles read once at the start and written whole, so no wrap-around
    // of the read-back can disturb the swing.
    auto core = std::make_shared<PunchTween>([t] { return t->LocalEulerAngles(); },
                                             [t](const vec3& e) { t->SetLocalEulerAngles(e); }, punchDegrees,
                                             duration, vibrato, elasticity);
    return Targeted(Tween::Start(std::move(core)), transform);
}

}  // namespace engine
