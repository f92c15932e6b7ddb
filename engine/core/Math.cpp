/*
 * Implements rotations, angles and easing on glm types, with degrees at the interface and radians
 * only inside. Rotations are built from AngleAxis, angle wrapping rests on Repeat or Wrap360, and
 * the vector SmoothDamp runs the scalar one per axis. The functions keep no state; SmoothDamp's
 * velocity lives with the caller. Degenerate input such as a zero vector mostly meets a small
 * threshold and gets a fixed answer instead of a division by zero.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.f);
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330.
    if (d < 0) d += 360.f;
    // A tiny negative angle would otherwise come out as 360 or just under it; this keeps the
    // result below 360.
    if (d >= 360.f - 1e-4f) d = 0.f;
    return d;
}
}  // namespace

quat AngleAxis(float angleDegrees, const vec3& axis) {
    return glm::angleAxis(glm::radians(angleDegrees), SafeNormalize(axis));
}

quat EulerToQuat(const vec3& degrees) {
    const quat qx = AngleAxis(degrees.x, Vec3::Right);
    const quat qy = AngleAxis(degrees.y, Vec3::Up);
    const quat qz = AngleAxis(degrees.z, Vec3::Forward);
    // Applied to a vector: Z first, then X, then Y.
    return qy * qx * qz;
}

vec3 QuatToEuler(const quat& qIn) {
    const quat q = glm::normalize(qIn);
    // Matrix of R = Ry * Rx * Rz; m[col][row].
    const glm::mat3 m = glm::mat3_cast(q);
    // This element is -sin(x); rounding can push it just past 1, where asin gives NaN.
    const float sinX = std::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.9999f) {
        // Both arguments carry the same factor cos(x), which cancels in atan2 but nears zero at 90
        // degrees of pitch, hence the test above.
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    x = glm::degrees(x);
    return {Wrap360(x), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

quat LookRotation(const vec3& forwardIn, const vec3& upIn) {
    const vec3 forward = SafeNormalize(forwardIn);
    if (glm::length(forward) < 1e-6f) return kIdentity;
    vec3 right = glm::cross(upIn, forward);
    if (glm::length(right) < 1e-6f) {
        // Looking straight up or down: pick any right that is perpendicular.
        right = glm::cross(std::abs(forward.x) < 0.9f ? Vec3::Right : Vec3::Forward, forward);
        // For forward +Y the first product is +Z and this one +X, so looking straight up keeps +X
        // as right.
        right = glm::cross(forward, right);
    }
    right = glm::normalize(right);
    const vec3 up = glm::cross(forward, right);
    glm::mat3 m;
    m[0] = right;
    m[1] = up;
    m[2] = forward;
    return glm::normalize(glm::quat_cast(m));
}

float QuatAngle(const quat& a, const quat& b) {
    // q and -q are the same rotation, so the sign is dropped; the cap keeps acos in its domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    // The dot product gives the cosine of half the angle: 90 degrees apart gives about 0.707, so
    // 45, doubled to 90.
    return glm::degrees(2.f * std::acos(d));
}

quat RotateTowards(const quat& from, const quat& to, float maxDegrees) {
    const float angle = QuatAngle(from, to);
    if (angle < 1e-4f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3.
    const float t = std::min(1.f, maxDegrees / angle);
    return glm::slerp(from, to, t);
}

float Angle(const vec3& a, const vec3& b) {
    const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-12f) return 0.f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denom, -1.f, 1.f)));
}

float SignedAngle(const vec3& from, const vec3& to, const vec3& axis) {
    const float unsignedAngle = Angle(from, to);
    // From +Z to +X about +Y the cross product is +Y, giving +90; swapping the two gives -90.
    const float sign = glm::dot(axis, glm::cross(from, to)) < 0.f ? -1.f : 1.f;
    return unsignedAngle * sign;
}

vec3 SafeNormalize(const vec3& v) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : Vec3::Zero;
}

vec3 MoveTowards(const vec3& current, const vec3& target, float maxDistance) {
    const vec3 delta = target - current;
    const float dist = glm::length(delta);
    // Returning the target itself stops overshoot and lets callers compare for arrival.
    if (dist <= maxDistance || dist < 1e-9f) return target;
    return current + delta / dist * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float InverseLerp(float a, float b, float v) {
    if (std::abs(b - a) < 1e-12f) return 0.f;
    // Also works with a above b: a 10, b 0, v 4 gives 0.6.
    return std::clamp((v - a) / (b - a), 0.f, 1.f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}

float Repeat(float t, float length) {
    if (length <= 0) return 0.f;
    // floor rounds down, so negatives wrap upwards: -30 with length 360 gives 330. The clamp
    // absorbs rounding error.
    return std::clamp(t - std::floor(t / length) * length, 0.f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    // With length 10, t 13 gives 10 - 3 = 7, on the way back.
    return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.f);
    // Takes the short way round: 350 to 10 gives 20, 10 to 350 gives 340 and then -20. Exactly 180
    // stays positive.
    if (delta > 180.f) delta -= 360.f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * std::clamp(t, 0.f, 1.f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Critically damped spring (the closed form game engines use for follow cameras).
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of e^-x that stays between 0 and 1 for any x from 0 up.
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    // The spring chases this limited target; originalTo keeps the real one for the overshoot test.
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Both comparisons agree when the output has passed the target, so it snaps there and the
    // velocity becomes zero.
    if ((originalTo - current > 0.f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.f;
    }
    return output;
}

vec3 SmoothDamp(const vec3& current, const vec3& target, vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    // maxSpeed limits each axis separately, not the length of the move.
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

}  // namespace engine
