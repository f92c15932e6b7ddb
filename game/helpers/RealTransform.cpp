/*
 * Reads and writes an object's position and rotation, with a second, "flipped" form of the Euler
 * angles in which those above 180 degrees show as negative. Flipped getters convert what the plain
 * getters return, and flipped setters convert back before calling the plain setters.
 */
#include "game/helpers/RealTransform.h"

#include "engine/scene/BoundsProvider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/helpers/SceneObjects.h"

namespace game {

engine::vec3 RealTransform::AbsolutePosition() const {
    return transform().Position();
}

engine::vec3 RealTransform::AbsolutePositionCenter() const {
    const auto bounds = SceneObjects::CalculateBounds(gameObject());
    // Without any bounds to measure, the object's own position stands in for the centre.
    return bounds ? bounds->Center() : AbsolutePosition();
}

engine::vec3 RealTransform::AbsoluteRotation() const {
    return transform().EulerAngles();
}

void RealTransform::SetAbsoluteRotation(const engine::vec3& degrees) {
    transform().SetEulerAngles(degrees);
}

engine::vec3 RealTransform::AbsoluteFlippedRotation() const {
    return FlipRotation(AbsoluteRotation());
}

void RealTransform::SetAbsoluteFlippedRotation(const engine::vec3& degrees) {
    SetAbsoluteRotation(UnflipRotation(degrees));
}

engine::vec3 RealTransform::LocalRotation() const {
    return transform().LocalEulerAngles();
}

void RealTransform::SetLocalRotation(const engine::vec3& degrees) {
    transform().SetLocalEulerAngles(degrees);
}

engine::vec3 RealTransform::LocalFlippedRotation() const {
    return FlipRotation(LocalRotation());
}

void RealTransform::SetLocalFlippedRotation(const engine::vec3& degrees) {
    SetLocalRotation(UnflipRotation(degrees));
}

// Works on each axis separately: 350 becomes -10, while 180 and 90 stay as they are. One turn at
// most is removed, so the input should lie within 0 to 360.
engine::vec3 RealTransform::FlipRotation(const engine::vec3& degrees) {
    engine::vec3 v = degrees;
    for (int i = 0; i < 3; ++i) {
        if (v[i] > 180.f) v[i] -= 360.f;
    }
    return v;
}

// Adds a turn to each angle below 180, so -10 becomes 350 and 90 becomes 450. The result is the
// same rotation but is not confined to 0 to 360, so don't compare it directly with a getter's
// value.
engine::vec3 RealTransform::UnflipRotation(const engine::vec3& degrees) {
    engine::vec3 v = degrees;
    for (int i = 0; i < 3; ++i) {
        if (v[i] < 180.f) v[i] += 360.f;
    }
    return v;
}

bool RealTransform::HasMeshRenderers() const {
    for (const engine::BoundsProvider* renderer :
         gameObject().GetComponentsInChildren<engine::BoundsProvider>()) {
        if (renderer->Kind() == engine::BoundsProvider::RendererKind::Mesh) return true;
    }
    return false;
}

void RealTransform::Register(engine::TypeRegistry& types) {
    types.Component<RealTransform>("RealTransform");
}

}  // namespace game
