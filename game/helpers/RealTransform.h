#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Its object's transform in the terms designers think in: positions, the
// visual centre, and rotations as Euler degrees, either 0..360 or signed
// ("flipped": -180..180).
class RealTransform : public engine::Component {
  public:
    static void Register(engine::TypeRegistry& types);

    engine::vec3 AbsolutePosition() const;
    // Centre of the object's visual bounds; the position when it draws nothing.
    engine::vec3 AbsolutePositionCenter() const;

    engine::vec3 AbsoluteRotation() const;
    void SetAbsoluteRotation(const engine::vec3& degrees);
    engine::vec3 AbsoluteFlippedRotation() const;
    void SetAbsoluteFlippedRotation(const engine::vec3& degrees);
    engine::vec3 LocalRotation() const;
    void SetLocalRotation(const engine::vec3& degrees);
    engine::vec3 LocalFlippedRotation() const;
    void SetLocalFlippedRotation(const engine::vec3& degrees);

    // Every angle above 180 reduced by 360.
    static engine::vec3 FlipRotation(const engine::vec3& degrees);
    // Every angle below 180 increased by 360.
    static engine::vec3 UnflipRotation(const engine::vec3& degrees);

    // The object or a descendant (active) has a mesh renderer.
    bool HasMeshRenderers() const;
};

}  // namespace game
