/*
 * Changes a character's capsule height by scaling its object, with the current pose remembered so
 * that repeated requests are ignored.
 */
#include "game/player/ColliderController.h"

#include "engine/di/Injector.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/shared/Settings.h"

namespace game {

void ColliderController::Inject(engine::Injector& injector) {
    settings = &injector.Resolve<Settings>();
}

void ColliderController::OnCreate() {
    capsuleCollider = gameObject().GetComponent<engine::CapsuleCollider>();
    // The baseline that Stand returns to, so it has to be read before the first pose change.
    capsuleDefaultYScale = transform().LocalScale().y;
}

void ColliderController::Cover() {
    // Without this check a repeated call would shrink the capsule again: a multiplier of 0.5
    // applied twice would leave a quarter of the height.
    if (state == States::Cover) return;
    ScaleHeight(settings->coverColliderHeightMultiplier, States::Cover);
}

void ColliderController::Crouch() {
    if (state == States::Crouch) return;
    ScaleHeight(settings->crouchColliderHeightMultiplier, States::Crouch);
}

void ColliderController::Stand() {
    if (state == States::Stand) return;
    engine::vec3 scale = transform().LocalScale();
    // Assigned rather than divided back, so neither rounding nor the poses taken before can leave
    // the height off.
    scale.y = capsuleDefaultYScale;
    transform().SetLocalScale(scale);
    state = States::Stand;
}

void ColliderController::Destruct() {
    engine::Runtime::Current()->Destroy(gameObject());
}

void ColliderController::ScaleHeight(float multiplier, States next) {
    engine::vec3 scale = transform().LocalScale();
    scale.y *= multiplier;
    transform().SetLocalScale(scale);
    state = next;
}

void ColliderController::Register(engine::TypeRegistry& types) {
    types.Component<ColliderController>("ColliderController");
}

}  // namespace game
