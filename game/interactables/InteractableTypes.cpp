#include "game/interactables/InteractableTypes.h"

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/helpers/ColliderRelay.h"
#include "game/interactables/BalanceController.h"
#include "game/interactables/CoverController.h"
#include "game/interactables/EdgeHangAnimatorRelay.h"
#include "game/interactables/EdgeHangController.h"
#include "game/interactables/FinishController.h"
#include "game/interactables/GemController.h"
#include "game/interactables/LadderView.h"
#include "game/interactables/LevelEndController.h"

namespace game {

void RegisterInteractableTypes(engine::TypeRegistry& types) {
    types.Component<FinishController>("FinishController")
        .Field("spawnCurrencyPosition", &FinishController::spawnCurrencyPosition)
        .Field("gems", &FinishController::gems)
        .Field("effect", &FinishController::effect)
        .Field("view", &FinishController::view)
        .Field("confetti", &FinishController::confetti)
        .Field("textHint", &FinishController::textHint)
        .Field("animator", &FinishController::animator)
        .Field("gemsShrinkPunchCount", &FinishController::gemsShrinkPunchCount)
        .Field("gemsShrinkValueMin", &FinishController::gemsShrinkValueMin)
        .Field("gemsShrinkValueMax", &FinishController::gemsShrinkValueMax)
        .Field("effectShrinkValueMin", &FinishController::effectShrinkValueMin)
        .Field("effectShrinkValueMax", &FinishController::effectShrinkValueMax)
        .Field("shrinkCurve", &FinishController::shrinkCurve);
    types.Component<GemController>("GemController").Field("triggerRadius", &GemController::triggerRadius);
    types.Component<LevelEndController>("LevelEndController");
    types.Component<CoverController>("CoverController")
        .Field<engine::Ref<ColliderRelay>>("colliderRelay", &CoverController::colliderRelay)
        .Field("collider", &CoverController::collider)
        .Field("attachedRigidbody", &CoverController::attachedRigidbody)
        .Field("movable", &CoverController::movable)
        .Field("useTransformedJoystickForBreakOut", &CoverController::useTransformedJoystickForBreakOut)
        .Field("transitionToLeft", &CoverController::transitionToLeft)
        .Field("transitionToRight", &CoverController::transitionToRight);
    types.Component<EdgeHangController>("EdgeHangController")
        .Field<engine::Ref<ColliderRelay>>("colliderRelay", &EdgeHangController::colliderRelay)
        .Field("hangPoint", &EdgeHangController::hangPoint)
        .Field("point", &EdgeHangController::point)
        .Field("animator", &EdgeHangController::animator)
        .Field("relay", &EdgeHangController::relay)
        .Field("collider", &EdgeHangController::collider);
    types.Component<EdgeHangAnimatorRelay>("EdgeHangAnimatorRelay");
    types.Component<LadderView>("LadderView").Field("point", &LadderView::point);
    types.Component<BalanceController>("BalanceController")
        .Field<engine::Ref<ColliderRelay>>("colliderRelay", &BalanceController::colliderRelay)
        .Field("collider", &BalanceController::collider);
}

}  // namespace game
