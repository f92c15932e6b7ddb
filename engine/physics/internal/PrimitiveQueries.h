#pragma once

#include <optional>

#include <btBulletCollisionCommon.h>

namespace engine {

// Exact ray and sphere tests against the primitives our colliders are made of (box, sphere,
// capsule), in place of the simulation's general convex algorithms: the same surfaces, found in
// closed form, which matters when guards cast sight and aim rays and the player checks his reach
// every frame.
struct PrimitiveRayHit {
    enum class Result { Unsupported, Miss, Hit };
    Result result = Result::Miss;
    // Along the ray from its start (0) to its end (1); 0 when the ray starts inside.
    btScalar fraction = 1;
    btVector3 worldNormal{0, 1, 0};
};

PrimitiveRayHit RayCastPrimitive(const btCollisionShape& shape, const btTransform& worldPose,
                                 const btVector3& from, const btVector3& to);

// A sphere of `radius` swept from `from` to `to`: where it first touches the shape (the contact
// point on the surface and the surface normal there), for a sphere that starts clear of it.
struct PrimitiveSweepHit {
    PrimitiveRayHit::Result result = PrimitiveRayHit::Result::Miss;
    btScalar fraction = 1;
    btVector3 worldPoint{0, 0, 0};
    btVector3 worldNormal{0, 1, 0};
};

PrimitiveSweepHit SweepSpherePrimitive(const btCollisionShape& shape, const btTransform& worldPose,
                                       btScalar radius, const btVector3& from, const btVector3& to);

// How far `point` lies outside the shape's surface (0 inside it); none for a shape that is not
// one of our primitives.
std::optional<btScalar> DistanceToPrimitive(const btCollisionShape& shape, const btTransform& worldPose,
                                            const btVector3& point);

}  // namespace engine
