#pragma once

// The engine's math vocabulary: glm vectors and quaternions in a left-handed world
// (+Y up, +Z forward, +X right). Euler angles are degrees, applied Z, then X, then Y.

#include <glm/ext/quaternion_float.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace Vec3 {
inline constexpr vec3 Zero{0, 0, 0};
inline constexpr vec3 One{1, 1, 1};
inline constexpr vec3 Up{0, 1, 0};
inline constexpr vec3 Down{0, -1, 0};
inline constexpr vec3 Forward{0, 0, 1};
inline constexpr vec3 Back{0, 0, -1};
inline constexpr vec3 Right{1, 0, 0};
inline constexpr vec3 Left{-1, 0, 0};
}  // namespace Vec3

inline const quat kIdentity{1, 0, 0, 0};

// Rotation from Euler degrees: Z first, then X, then Y.
quat EulerToQuat(const vec3& degrees);
// Euler degrees (each in [0, 360)) that EulerToQuat turns back into the same rotation.
vec3 QuatToEuler(const quat& q);
// Rotation that turns +Z to `forward` with `up` kept as close as possible to +Y.
quat LookRotation(const vec3& forward, const vec3& up = Vec3::Up);
// Rotation of `angleDegrees` about `axis`.
quat AngleAxis(float angleDegrees, const vec3& axis);
// Angle in degrees between two rotations.
float QuatAngle(const quat& a, const quat& b);
// Rotates `from` towards `to` by at most `maxDegrees`.
quat RotateTowards(const quat& from, const quat& to, float maxDegrees);
// Signed angle in degrees from `from` to `to` about `axis`.
float SignedAngle(const vec3& from, const vec3& to, const vec3& axis);
// Unsigned angle in degrees between two vectors.
float Angle(const vec3& a, const vec3& b);
// y set to 0.
inline vec3 Flat(const vec3& v) {
    return {v.x, 0.f, v.z};
}
vec3 SafeNormalize(const vec3& v);
vec3 MoveTowards(const vec3& current, const vec3& target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);
float InverseLerp(float a, float b, float v);
float Lerp(float a, float b, float t);
float LerpAngle(float a, float b, float t);
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
vec3 SmoothDamp(const vec3& current, const vec3& target, vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1e30f);

}  // namespace engine
