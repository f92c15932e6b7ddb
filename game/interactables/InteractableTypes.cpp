#include "game/interactables/InteractableTypes.h"

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/TypeRegistry.h"
#include "game/helpers/ColliderRelay.h"
#include "game/interactables/CoverController.h"
#include "game/interactables/FinishController.h"
#include "game/interactables/GemController.h"
#include "game/interactables/LevelEndController.h"
#include "game/interactables/ShardView.h"
#include "game/interactables/ThrowableController.h"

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
    types.Component<ThrowableController>("ThrowableController")
        .Field<engine::Ref<ColliderRelay>>("colliderRelay", &ThrowableController::colliderRelay)
        .Field("visuals", &ThrowableController::visuals);
    types.Component<ShardView>("ShardView");
}

}  // namespace game
