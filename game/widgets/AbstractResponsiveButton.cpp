/*
 * Subscribes to the object's Button in Start and answers a click with a scale punch and a haptic
 * request.
 */
#include "game/widgets/AbstractResponsiveButton.h"

#include "engine/async/TransformTweens.h"
#include "engine/di/Injector.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "game/feedback/FeedbackController.h"

namespace game {

void AbstractResponsiveButton::Inject(engine::Injector& injector) {
    feedbackController = &injector.Resolve<FeedbackController>();
}

void AbstractResponsiveButton::Start() {
    // An object without a Button gets no subscription; OnClicked is public and can still be called
    // directly.
    if (auto* button = GetComponent<engine::Button>()) button->Click.Subscribe([this] { OnClicked(); });
}

void AbstractResponsiveButton::OnClicked() {
    // The running punch is ended before another starts, so quick presses don't leave two tweens
    // driving the same scale.
    tween.Kill(true);
    tween = engine::TransformTweens::PunchScale(transform(), engine::vec3(kPunch), kPunchDuration,
                                                kPunchVibrato, kPunchElasticity)
                .SetUnscaled(true);
    if (feedbackController) feedbackController->Feedback(this, engine::HapticType::LightImpact, FeedbackId());
}

}  // namespace game
