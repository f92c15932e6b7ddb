/*
 * Rotates an object in LateUpdate so that it looks from its own position towards a target's.
 */
#include "game/widgets/BillboardView.h"

#include <glm/geometric.hpp>

#include "engine/di/Injector.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/camera/AbstractCameraController.h"

namespace game {

void BillboardView::Inject(engine::Injector& injector) {
    // The camera controller is optional: when none is bound the pointer stays null and Target
    // falls back to lookAtTarget, even with useCamera set.
    cameraController = injector.TryResolve<AbstractCameraController>();
}

const engine::Transform* BillboardView::Target() const {
    if (useCamera && cameraController) return &cameraController->transform();
    return lookAtTarget.Get();
}

void BillboardView::LateUpdate() {
    const engine::Transform* target = Target();
    if (!target) return;
    const engine::vec3 forward = target->Position() - transform().Position();
    // A target at the same position gives no direction, and normalizing a zero vector divides by
    // zero, so the object keeps its rotation.
    if (glm::length(forward) < 1e-6f) return;
    transform().SetRotation(engine::LookRotation(glm::normalize(forward)));
}

void BillboardView::Register(engine::TypeRegistry& types) {
    types.Component<BillboardView>("BillboardView")
        .Field("useCamera", &BillboardView::useCamera)
        .Field("lookAtTarget", &BillboardView::lookAtTarget);
}

}  // namespace game
