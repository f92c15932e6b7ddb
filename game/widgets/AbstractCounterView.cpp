/*
 * Counts a UI number up to its target in animated ticks. Update starts a tick when the shown
 * amount is below the target and none is running; Tick raises the number, sends feedback and waits
 * for the promises from OnIncrease before isAnimating lets the next one start. A target below the
 * shown amount changes nothing, since the count only climbs.
 */
#include "game/widgets/AbstractCounterView.h"

#include <string>

#include "engine/async/Tween.h"
#include "engine/async/Tweens.h"
#include "engine/di/Injector.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Text.h"
#include "game/feedback/FeedbackController.h"

namespace game {

namespace {

constexpr int kBigGap = 100;
constexpr int kBigStep = 50;
constexpr float kBigStepDuration = 0.1f;
constexpr float kStepDuration = 0.05f;
constexpr float kLastStepDuration = 0.1f;
constexpr float kLabelPopScale = 1.5f;

}  // namespace

void AbstractCounterView::Inject(engine::Injector& injector) {
    feedbackController = &injector.Resolve<FeedbackController>();
}

engine::Text* AbstractCounterView::Label() {
    if (!labelFound) {
        // Set even when no label turns up, so the search runs once. The scale is read here, before
        // the first pop, because a scale read in mid-pop would become the size later pops return
        // to.
        labelFound = true;
        if (!text) text = gameObject().GetComponentInChildren<engine::Text>(true);
        if (text) labelScale = text->transform().LocalScale();
    }
    return text.Get();
}

void AbstractCounterView::SetAmount(int value) {
    // Making both amounts equal leaves Update no gap to count.
    targetAmount = value;
    showAmount = value;
    ShowNumber();
}

void AbstractCounterView::Update() {
    if (showAmount >= targetAmount || isAnimating) return;
    Tick();
}

void AbstractCounterView::Tick() {
    // Raised before the animations start, so promises that end at once still leave it lowered.
    isAnimating = true;
    const int gap = targetAmount - showAmount;
    float duration = kBigStepDuration;
    // From 0 to 151 the gaps 151 and 101 each add 50, then the last 51 go by ones: 50 ticks of
    // 0.05 s and one of 0.1 s. A big step leaves at least 51 to go, so it cannot overshoot.
    if (gap > kBigGap) {
        showAmount += kBigStep;
    } else {
        showAmount += 1;
        duration = gap > 1 ? kStepDuration : kLastStepDuration;
    }
    ShowNumber();
    if (feedbackController) feedbackController->Feedback(this, engine::HapticType::LightImpact, FeedbackId());
    // The view may be destroyed before the animations end, so the callback checks a Ref instead of
    // using `this`.
    engine::Ref<AbstractCounterView> self(this);
    engine::Promise<>::All(OnIncrease(duration))
        .Then([self] {
            if (self) self->isAnimating = false;
        })
        .Done();
}

void AbstractCounterView::ShowNumber() {
    if (engine::Text* label = Label()) label->SetText(std::to_string(showAmount));
}

std::vector<engine::Promise<>> AbstractCounterView::OnIncrease(float animationDuration) {
    engine::Text* label = Label();
    if (!label) return {};
    engine::Transform* t = &label->transform();
    // Each pop starts from the same fixed scale and ends at the remembered one, so repeated ticks
    // do not make the label grow.
    const engine::Tween pop =
        engine::Tween::FromTo([t] { return t->LocalScale(); },
                              [t](const engine::vec3& s) { t->SetLocalScale(s); },
                              engine::vec3(kLabelPopScale), labelScale, animationDuration)
            .SetEase(engine::Ease::OutBounce)
            .SetUnscaled(true)
            .SetTarget(*t);
    return {engine::Tweens::GetPromise(pop)};
}

}  // namespace game
