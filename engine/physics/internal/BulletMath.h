/*
 * Copies vectors and rotations to and from Bullet component by component, with no change of scale
 * or axes.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine {

// Conversions between the engine's math types and the simulation's.
inline btVector3 ToBt(const vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(const vec3& position, const quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
inline vec3 ToVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline quat ToQuat(const btQuaternion& q) {
    // quat is built with w first, btQuaternion with w last: Bullet's identity (0, 0, 0, 1) becomes
    // {1, 0, 0, 0}.
    return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace engine
