/*
 * Passes each feedback request through the same gates: a marked invoker, the optional filter, then
 * the haptics device or the camera rig. Requests with a pulse are announced through Requested
 * before the filter decides, so listeners hear even those that are dropped. The rig is looked up
 * for each shake, not stored, and a missing rig or device makes the request do nothing.
 */
#include "game/feedback/FeedbackController.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/di/ResolveError.h"
#include "engine/scene/TypeRegistry.h"
#include "game/camera/AbstractCameraController.h"
#include "game/feedback/IFeedbackFilter.h"

namespace game {

void FeedbackController::Inject(engine::Injector& injector) {
    diContainer = &injector.GetContainer();
    feedbackFilter = injector.TryResolve<IFeedbackFilter>();
}

// Before Inject there is no container and so no rig. TryResolve can still throw when a binding
// exists but its getter fails, which is treated as no rig.
AbstractCameraController* FeedbackController::CameraController() const {
    if (!diContainer) return nullptr;
    try {
        return diContainer->TryResolve<AbstractCameraController>();
    } catch (const engine::ResolveError& error) {
        // The rig's getter may come up empty while no camera rig exists (between scenes).
        engine::Log::Warning(TypeName(), error.what());
        return nullptr;
    }
}

// The marker is checked first because the filter takes the invoker by reference.
bool FeedbackController::ShouldApplyTo(const IFeedbackObject* invoker, int id) const {
    if (!invoker) return false;
    return !feedbackFilter || feedbackFilter->ShouldApply(*invoker, id);
}

void FeedbackController::Announce(const IFeedbackObject* invoker, engine::HapticType hapticType, int id) {
    if (invoker) Requested(*invoker, hapticType, id);
}

void FeedbackController::Haptic(const IFeedbackObject* invoker, engine::HapticType hapticType, int id) {
    Announce(invoker, hapticType, id);
    if (!ShouldApplyTo(invoker, id)) return;
    PlayHaptic(hapticType);
}

// A request for a shake alone raises no Requested event, and the vibration setting is not
// consulted.
void FeedbackController::PresetShake(const IFeedbackObject* invoker, CameraShakes cameraShake,
                                     bool scaledTime, int id) {
    if (!ShouldApplyTo(invoker, id)) return;
    ShakeCamera(cameraShake, scaledTime);
}

void FeedbackController::PlayHaptic(engine::HapticType hapticType) const {
    if (!isHapticEnabled) return;
    if (engine::Haptics* haptics = engine::Haptics::Current()) haptics->Play(hapticType);
}

void FeedbackController::ShakeCamera(CameraShakes cameraShake, bool scaledTime) const {
    if (AbstractCameraController* rig = CameraController()) rig->Shake(cameraShake, scaledTime);
}

void FeedbackController::ShakeCamera(const ShakeModel& shake, bool scaledTime) const {
    if (AbstractCameraController* rig = CameraController()) rig->Shake(shake, scaledTime);
}

void FeedbackController::Register(engine::TypeRegistry& types) {
    types.Component<FeedbackController>("FeedbackController");
}

}  // namespace game
