#pragma once

#include "engine/async/Tween.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

// Tweens of a transform's pose. Each targets the transform, so Tween::KillAll on
// it stops them and destroying its object drops them.
class TransformTweens {
  public:
    // World position, all of it or one axis (the others keep moving freely).
    static Tween Move(Transform& transform, const vec3& end, float duration);
    static Tween MoveX(Transform& transform, float end, float duration);
    static Tween MoveY(Transform& transform, float end, float duration);
    static Tween MoveZ(Transform& transform, float end, float duration);
    static Tween LocalMove(Transform& transform, const vec3& end, float duration);
    static Tween LocalMoveX(Transform& transform, float end, float duration);
    static Tween LocalMoveY(Transform& transform, float end, float duration);
    static Tween LocalMoveZ(Transform& transform, float end, float duration);

    // World or local rotation, along the shorter arc; Euler ends are degrees.
    static Tween Rotate(Transform& transform, const quat& end, float duration);
    static Tween Rotate(Transform& transform, const vec3& eulerEnd, float duration);
    static Tween LocalRotate(Transform& transform, const quat& end, float duration);
    static Tween LocalRotate(Transform& transform, const vec3& eulerEnd, float duration);

    static Tween Scale(Transform& transform, const vec3& end, float duration);
    static Tween Scale(Transform& transform, float uniformEnd, float duration);

    // Shakes the local position (see ShakeTween): `vibrato` swings per second,
    // `randomness` in degrees (0..180).
    static Tween ShakePosition(Transform& transform, float duration, const vec3& strength, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true);
    static Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true);

    // Punches (see PunchTween) the local position, scale or Euler rotation.
    static Tween PunchPosition(Transform& transform, const vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.f);
    static Tween PunchScale(Transform& transform, const vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.f);
    static Tween PunchRotation(Transform& transform, const vec3& punchDegrees, float duration,
                               int vibrato = 10, float elasticity = 1.f);
};

}  // namespace engine
