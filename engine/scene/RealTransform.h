#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

// Its object's transform in the terms designers think in: positions, the
// visual centre, and rotations as Euler degrees, either 0..360 or signed
// ("flipped": -180..180).
class RealTransform : public Component {
  public:
    static void Register(TypeRegistry& types);

    vec3 AbsolutePosition() const;
    // Centre of the object's visual bounds; the position when it draws nothing.
    vec3 AbsolutePositionCenter() const;

    vec3 AbsoluteRotation() const;
    void SetAbsoluteRotation(const vec3& degrees);
    vec3 AbsoluteFlippedRotation() const;
    void SetAbsoluteFlippedRotation(const vec3& degrees);
    vec3 LocalRotation() const;
    void SetLocalRotation(const vec3& degrees);
    vec3 LocalFlippedRotation() const;
    void SetLocalFlippedRotation(const vec3& degrees);

    // Every angle above 180 reduced by 360.
    static vec3 FlipRotation(const vec3& degrees);
    // Every angle below 180 increased by 360.
    static vec3 UnflipRotation(const vec3& degrees);

    // The object or a descendant (active) has a mesh renderer.
    bool HasMeshRenderers() const;
};

}  // namespace engine
