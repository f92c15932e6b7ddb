/*
 * Reads and writes its object's pose through the Transform and keeps no state of its own, so
 * changes made there show at once. The flipped getters convert with FlipRotation after reading,
 * the flipped setters with UnflipRotation before writing. The visual centre and the mesh check
 * also look at what the object draws.
 */
#include "engine/scene/RealTransform.h"

#include "engine/scene/BoundsProvider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

vec3 RealTransform::AbsolutePosition() const {
    return transform().Position();
}

vec3 RealTransform::AbsolutePositionCenter() const {
    const auto bounds = SceneObjects::CalculateBounds(gameObject());
    return bounds ? bounds->Center() : AbsolutePosition();
}

vec3 RealTransform::AbsoluteRotation() const {
    return transform().EulerAngles();
}

void RealTransform::SetAbsoluteRotation(const vec3& degrees) {
    transform().SetEulerAngles(degrees);
}

vec3 RealTransform::AbsoluteFlippedRotation() const {
    return FlipRotation(AbsoluteRotation());
}

void RealTransform::SetAbsoluteFlippedRotation(const vec3& degrees) {
    SetAbsoluteRotation(UnflipRotation(degrees));
}

vec3 RealTransform::LocalRotation() const {
    return transform().LocalEulerAngles();
}

void RealTransform::SetLocalRotation(const vec3& degrees) {
    transform().SetLocalEulerAngles(degrees);
}

vec3 RealTransform::LocalFlippedRotation() const {
    return FlipRotation(LocalRotation());
}

void RealTransform::SetLocalFlippedRotation(const vec3& degrees) {
    SetLocalRotation(UnflipRotation(degrees));
}

vec3 RealTransform::FlipRotation(const vec3& degrees) {
    vec3 v = degrees;
    for (int i = 0; i < 3; ++i) {
        // 270 becomes -90, while 90 and exactly 180 stay as they are. One turn at most is taken
        // off, so 800 would only drop to 440.
        if (v[i] > 180.f) v[i] -= 360.f;
    }
    return v;
}

vec3 RealTransform::UnflipRotation(const vec3& degrees) {
    vec3 v = degrees;
    for (int i = 0; i < 3; ++i) {
        // -90 becomes 270; 90 becomes 450, the same angle one turn on, so results are not confined
        // to 0..360.
        if (v[i] < 180.f) v[i] += 360.f;
    }
    return v;
}

bool RealTransform::HasMeshRenderers() const {
    // Bounds providers of other kinds do not count, and the first mesh ends the search.
    for (const BoundsProvider* renderer : gameObject().GetComponentsInChildren<BoundsProvider>()) {
        if (renderer->Kind() == BoundsProvider::RendererKind::Mesh) return true;
    }
    return false;
}

void RealTransform::Register(TypeRegistry& types) {
    types.Component<RealTransform>("RealTransform");
}

}  // namespace engine
