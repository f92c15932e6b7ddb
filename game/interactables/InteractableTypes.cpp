#include "game/interactables/InteractableTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/SplineFollower.h"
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
#include "game/interactables/ShardView.h"
#include "game/interactables/SlideController.h"
#include "game/interactables/SwingController.h"
#include "game/interactables/ThrowableController.h"
#include "game/interactables/VaultController.h"
#include "game/interactables/ZiplineController.h"
#include "game/widgets/TextHintEffect.h"
#include "game/widgets/TutorialView.h"

namespace game {

namespace {

// The fields every pass obstacle shares: the relay of a trigger elsewhere and the anchor.
template <typename T>
engine::TypeBuilder<T> RegisterPassFields(engine::TypeBuilder<T> type) {
    type.Field("colliderRelay", static_cast<engine::Ref<ColliderRelay> T::*>(&T::colliderRelay))
        .Field("point", static_cast<engine::Ref<engine::Transform> T::*>(&T::point));
    return type;
}

}  // namespace

void RegisterInteractableTypes(engine::TypeRegistry& types) {
    types.Component<FinishController>("FinishController")
        .Field("spawnCurrencyPosition", &FinishController::spawnCurrencyPosition)
        .Field("gems", &FinishController::gems)
        .Field("effect", &FinishController::effect)
        .Field("view", &FinishController::view)
        .Field("confetti", &FinishController::confetti)
        .Field("textHint", &FinishController::textHint)
        .Field("tutorialView", &FinishController::tutorialView)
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
    RegisterPassFields(types.Component<VaultController>("VaultController"))
        .Field("animator", &VaultController::animator);
    RegisterPassFields(types.Component<SlideController>("SlideController"))
        .Field("animator", &SlideController::animator);
    RegisterPassFields(types.Component<SwingController>("SwingController"))
        .Field("animator", &SwingController::animator);
    RegisterPassFields(types.Component<ZiplineController>("ZiplineController"))
        .Field("splineController", &ZiplineController::splineController);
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
    types.Component<ThrowableController>("ThrowableController")
        .Field<engine::Ref<ColliderRelay>>("colliderRelay", &ThrowableController::colliderRelay)
        .Field("visuals", &ThrowableController::visuals);
    types.Component<ShardView>("ShardView");
}

}  // namespace game
