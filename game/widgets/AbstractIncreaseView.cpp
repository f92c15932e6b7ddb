/*
 * Builds the timed sequence that swaps a label's text while its object is scaled to nothing. Play
 * reads the object's scale first and measures the later steps against it. The new text is asked of
 * the subclass only when the swap step runs, and the injected controller is sent the haptic pulse.
 */
#include "game/widgets/AbstractIncreaseView.h"

#include "engine/async/Sequence.h"
#include "engine/async/TransformTweens.h"
#include "engine/async/Tweens.h"
#include "engine/di/Injector.h"
#include "engine/scene/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Text.h"
#include "game/feedback/FeedbackController.h"

namespace game {

namespace {

// The steps appended to the sequence last 0.1 + 0.5 + 0.2 + 0.3 + 0.1 + 0.5 = 1.7 s, which has to
// stay equal to kDuration. kOvershootDuration isn't part of the sum, because that tween is started
// from a callback.
constexpr float kLeadIn = 0.1f;
constexpr float kShrinkDuration = 0.5f;
constexpr float kPauseAfterSwap = 0.2f;
constexpr float kOvershootScale = 2.f;
constexpr float kOvershootDuration = 0.4f;
constexpr float kPauseBeforePulse = 0.3f;
constexpr float kPauseAfterPulse = 0.1f;
constexpr float kSettleDuration = 0.5f;

}  // namespace

void AbstractIncreaseView::Inject(engine::Injector& injector) {
    feedbackController = &injector.Resolve<FeedbackController>();
}

void AbstractIncreaseView::SetLabel(const std::string& value) const {
    if (levelText) levelText->SetText(value);
}

engine::Promise<> AbstractIncreaseView::Play() {
    engine::Transform& t = transform();
    // This is the scale the show returns to, so Play expects the object to be at its resting size
    // when called.
    const engine::vec3 scale = t.LocalScale();
    engine::Ref<AbstractIncreaseView> self(this);
    engine::Ref<engine::Transform> target(&t);
    engine::Sequence show = engine::Sequence::Create();
    show.AppendInterval(kLeadIn)
        .Append(engine::TransformTweens::Scale(t, 0.f, kShrinkDuration).SetEase(engine::Ease::Linear))
        .AppendCallback([self] {
            if (self) self->SetLabel(self->GetUpdatedText());
        })
        .AppendInterval(kPauseAfterSwap)
        .AppendCallback([target, scale] {
            if (target) {
                // Runs beside the sequence, not in it: the bounce takes 0.4 s, as do the two
                // pauses that follow (0.3 + 0.1), so it ends about when the settling tween begins.
                engine::TransformTweens::Scale(*target, scale * kOvershootScale, kOvershootDuration)
                    .SetEase(engine::Ease::OutBounce);
            }
        })
        .AppendInterval(kPauseBeforePulse)
        .AppendCallback([self] {
            if (self && self->feedbackController) {
                self->feedbackController->Feedback(self.Get(), engine::HapticType::HeavyImpact, -1);
            }
        })
        .AppendInterval(kPauseAfterPulse)
        .Append(engine::TransformTweens::Scale(t, scale, kSettleDuration))
        .AppendCallback([target, scale] {
            if (target) target->SetLocalScale(scale);
        });
    show.SetTarget(t);
    return engine::Tweens::GetPromise(show);
}

}  // namespace game
