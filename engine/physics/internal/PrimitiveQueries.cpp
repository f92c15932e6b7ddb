/*
 * Answers ray casts, sphere sweeps and point distances by formula for unscaled spheres, boxes and
 * capsules. A query is moved into the shape's local space and solved along o + t d with t from 0
 * to 1; the pose is rigid, so t holds in the world too and only the normal is turned back. A
 * sphere sweep becomes a ray against the shape grown by the sphere's radius. Other shapes are
 * reported as unsupported, which callers can tell apart from a miss.
 */
#include "engine/physics/internal/PrimitiveQueries.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct LocalHit {
    // Fraction of the whole path d, not a length, since d is not normalized.
    btScalar t;
    btVector3 normal;  // local space
};

// The formulas here assume a scale of 1; a shape off by 1e-6 or more on one axis is reported as
// unsupported.
bool UnitScaled(const btCollisionShape& shape) {
    const btVector3& s = shape.getLocalScaling();
    return std::abs(s.x() - 1) < 1e-6f && std::abs(s.y() - 1) < 1e-6f && std::abs(s.z() - 1) < 1e-6f;
}

// Smallest t in [0, 1] with |o + t d - c| = r, for a ray starting outside the sphere.
std::optional<btScalar> SphereEntry(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r) {
    // Solves a t² + 2 b t + k = 0. From (-3, 0, 0) along (4, 0, 0) against a unit sphere at the
    // origin: a = 16, b = -12, k = 8, the discriminant is 16 and t = (12 - 4) / 16 = 0.5, at (-1,
    // 0, 0).
    const btVector3 m = o - c;
    const btScalar a = d.dot(d);
    const btScalar b = m.dot(d);
    const btScalar k = m.dot(m) - r * r;
    // A path of zero length would divide by zero below.
    if (a <= 0) return std::nullopt;
    const btScalar disc = b * b - a * k;
    if (disc < 0) return std::nullopt;
    // Only the nearer root is tried. From inside the sphere it is negative and reads as a miss,
    // which is why callers test the starting point first.
    const btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return std::nullopt;
    return t;
}

std::optional<LocalHit> Sphere(const btVector3& o, const btVector3& d, btScalar r) {
    // A start inside counts as a hit at once, with the normal facing back along the path.
    if (o.length2() <= r * r) return LocalHit{0, -d.normalized()};
    const auto t = SphereEntry(o, d, btVector3(0, 0, 0), r);
    if (!t) return std::nullopt;
    return LocalHit{*t, (o + d * *t).normalized()};
}

// Narrows [enter, exit] by the slab between each pair of faces; the path hits if something
// remains. With half extents 1, from (-3, 0, 0) along (4, 0, 0), x gives 0.5 to 1 and the parallel
// axes do not narrow it, so t = 0.5 with normal (-1, 0, 0).
std::optional<LocalHit> Box(const btVector3& o, const btVector3& d, const btVector3& half) {
    btScalar enter = 0;
    btScalar exit = 1;
    int axis = -1;
    btScalar sign = 1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this slab: the path is either between the faces all the way or never.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) return std::nullopt;
            continue;
        }
        btScalar t0 = (-half[i] - o[i]) / d[i];
        btScalar t1 = (half[i] - o[i]) / d[i];
        // Moving in the positive direction enters through the negative face; the swap below
        // handles the opposite direction.
        btScalar faceSign = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            faceSign = 1;
        }
        // The face entered last is the one hit. The comparison is strict against 0, so a start
        // inside leaves axis at -1.
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = faceSign;
        }
        // exit began at 1, so a box first reached beyond the path's end makes enter exceed it and
        // misses.
        exit = std::min(exit, t1);
        if (enter > exit) return std::nullopt;
    }
    if (axis < 0) return LocalHit{0, -d.normalized()};  // starts inside
    btVector3 normal(0, 0, 0);
    normal[axis] = sign;
    return LocalHit{enter, normal};
}

// Takes the earliest entry into the side or either end sphere. halfHeight is that of the middle
// segment, without the round ends.
std::optional<LocalHit> Capsule(const btVector3& o, const btVector3& d, int up, btScalar halfHeight,
                                btScalar r) {
    const auto closestOnSegment = [&](const btVector3& p) {
        btVector3 c(0, 0, 0);
        c[up] = std::clamp(p[up], -halfHeight, halfHeight);
        return c;
    };
    if ((o - closestOnSegment(o)).length2() <= r * r) return LocalHit{0, -d.normalized()};
    std::optional<btScalar> best;
    // The side: an infinite cylinder around the axis, kept between the end caps.
    const int u = (up + 1) % 3;
    const int v = (up + 2) % 3;
    const btScalar a = d[u] * d[u] + d[v] * d[v];
    // A path along the axis never crosses the side, so only the end spheres can be hit.
    if (a > 1e-12f) {
        const btScalar b = o[u] * d[u] + o[v] * d[v];
        const btScalar k = o[u] * o[u] + o[v] * o[v] - r * r;
        const btScalar disc = b * b - a * k;
        if (disc >= 0) {
            const btScalar t = (-b - std::sqrt(disc)) / a;
            // A hit on the infinite cylinder beyond the segment is dropped; there the surface
            // belongs to an end sphere.
            const btScalar along = o[up] + d[up] * t;
            if (t >= 0 && t <= 1 && along >= -halfHeight && along <= halfHeight) best = t;
        }
    }
    // Both end spheres lie wholly within the capsule, so even their hidden inner halves cannot
    // produce a hit that is too early, and the smallest t is the true entry.
    for (const btScalar end : {-halfHeight, halfHeight}) {
        btVector3 c(0, 0, 0);
        c[up] = end;
        const auto t = SphereEntry(o, d, c, r);
        if (t && (!best || *t < *best)) best = t;
    }
    if (!best) return std::nullopt;
    const btVector3 p = o + d * *best;
    // The direction from the nearest axis point is the right normal on the side and on the ends
    // alike.
    return LocalHit{*best, (p - closestOnSegment(p)).normalized()};
}

// A sphere of radius r swept along o + t d (t in [0, 1]) against a box of half extents `half`
// grown by r: its faces, and its edges as capsules (their caps are the corners).
std::optional<LocalHit> RoundedBox(const btVector3& o, const btVector3& d, const btVector3& half,
                                   btScalar r) {
    // How far the start lies beyond the box on each axis, 0 where it is within; the length is its
    // distance to the box.
    const btVector3 outside(std::max<btScalar>(0, std::abs(o.x()) - half.x()),
                            std::max<btScalar>(0, std::abs(o.y()) - half.y()),
                            std::max<btScalar>(0, std::abs(o.z()) - half.z()));
    if (outside.length2() <= r * r) return LocalHit{0, -d.normalized()};  // starts touching
    std::optional<LocalHit> best;
    const auto keep = [&](btScalar t, const btVector3& normal) {
        if (!best || t < best->t) best = LocalHit{t, normal};
    };
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) continue;
        for (const btScalar sign : {btScalar(-1), btScalar(1)}) {
            if (d[i] * sign >= 0) continue;  // moving away from this face
            // The face pushed outwards by r. Hits count only within the original face's extent,
            // because past it the grown surface is rounded and belongs to the edge capsules.
            const btScalar t = (sign * (half[i] + r) - o[i]) / d[i];
            if (t < 0 || t > 1) continue;
            const btVector3 p = o + d * t;
            const int j = (i + 1) % 3;
            const int k = (i + 2) % 3;
            if (std::abs(p[j]) > half[j] || std::abs(p[k]) > half[k]) continue;
            btVector3 normal(0, 0, 0);
            normal[i] = sign;
            keep(t, normal);
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int j = (axis + 1) % 3;
        const int k = (axis + 2) % 3;
        for (const btScalar sj : {btScalar(-1), btScalar(1)}) {
            for (const btScalar sk : {btScalar(-1), btScalar(1)}) {
                btVector3 offset(0, 0, 0);
                offset[j] = sj * half[j];
                offset[k] = sk * half[k];
                // Subtracting the offset puts this edge on the capsule's axis through the origin.
                // Four sign pairs on three axes cover the twelve edges.
                const auto hit = Capsule(o - offset, d, axis, half[axis], r);
                if (hit && hit->t > 0) keep(hit->t, hit->normal);
            }
        }
    }
    return best;
}

}  // namespace

namespace {

// The first touch of a sphere of radius `grow` (0: a ray) moving along o + t d, in the shape's
// local space; `supported` turns false for a shape that is not one of our primitives.
std::optional<LocalHit> CastLocal(const btCollisionShape& shape, const btVector3& o, const btVector3& d,
                                  btScalar grow, bool& supported) {
    supported = true;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return Sphere(o, d, static_cast<const btSphereShape&>(shape).getRadius() + grow);
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            // A box grown by a radius has round edges and corners, so larger half extents would
            // report hits too early near them. A plain ray can use the cheaper sharp box.
            return grow > 0 ? RoundedBox(o, d, half, grow) : Box(o, d, half);
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            return Capsule(o, d, capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius() + grow);
        }
        default:
            supported = false;
            return std::nullopt;
    }
}

}  // namespace

PrimitiveRayHit RayCastPrimitive(const btCollisionShape& shape, const btTransform& worldPose,
                                 const btVector3& from, const btVector3& to) {
    PrimitiveRayHit hit;
    bool supported = UnitScaled(shape);
    const btTransform inverse = worldPose.inverse();
    // The direction takes only the rotation; the pose's translation must not move it. CastLocal
    // can still turn supported off, so it is read after this call.
    const auto local = supported
                           ? CastLocal(shape, inverse * from, inverse.getBasis() * (to - from), 0, supported)
                           : std::nullopt;
    if (!supported) hit.result = PrimitiveRayHit::Result::Unsupported;
    if (!local) return hit;
    hit.result = PrimitiveRayHit::Result::Hit;
    hit.fraction = local->t;
    hit.worldNormal = worldPose.getBasis() * local->normal;
    return hit;
}

PrimitiveSweepHit SweepSpherePrimitive(const btCollisionShape& shape, const btTransform& worldPose,
                                       btScalar radius, const btVector3& from, const btVector3& to) {
    PrimitiveSweepHit hit;
    bool supported = UnitScaled(shape);
    const btTransform inverse = worldPose.inverse();
    const btVector3 o = inverse * from;
    const btVector3 d = inverse.getBasis() * (to - from);
    const auto local = supported ? CastLocal(shape, o, d, radius, supported) : std::nullopt;
    if (!supported) hit.result = PrimitiveRayHit::Result::Unsupported;
    // A sweep that starts touching is answered by the overlap test, not here.
    if (!local || local->t <= 0) return hit;
    hit.result = PrimitiveRayHit::Result::Hit;
    hit.fraction = local->t;
    hit.worldNormal = worldPose.getBasis() * local->normal;
    // The sphere's centre at the touch, moved back by its radius. Radius 0.5 from (3.5, 0, 0)
    // along (-4, 0, 0) against half extents 1 gives t = 0.5, centre (1.5, 0, 0) and contact (1, 0,
    // 0).
    hit.worldPoint = worldPose * (o + d * local->t - local->normal * radius);
    return hit;
}

// Distance to the surface, 0 for a point inside; no value means the shape is not supported.
std::optional<btScalar> DistanceToPrimitive(const btCollisionShape& shape, const btTransform& worldPose,
                                            const btVector3& point) {
    if (!UnitScaled(shape)) return std::nullopt;
    const btVector3 p = worldPose.invXform(point);
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return std::max<btScalar>(0, p.length() - static_cast<const btSphereShape&>(shape).getRadius());
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            // With half extents 1, the point (4, 5, 0) lies (3, 4, 0) beyond the box, so the
            // distance is 5.
            const btVector3 outside(std::max<btScalar>(0, std::abs(p.x()) - half.x()),
                                    std::max<btScalar>(0, std::abs(p.y()) - half.y()),
                                    std::max<btScalar>(0, std::abs(p.z()) - half.z()));
            return outside.length();
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btVector3 axisPoint(0, 0, 0);
            const int up = capsule.getUpAxis();
            // The nearest point of the middle segment; subtracting the radius from the distance to
            // it covers side and ends together.
            axisPoint[up] = std::clamp(p[up], -capsule.getHalfHeight(), capsule.getHalfHeight());
            return std::max<btScalar>(0, (p - axisPoint).length() - capsule.getRadius());
        }
        default:
            return std::nullopt;
    }
}

}  // namespace engine
