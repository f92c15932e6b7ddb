/*
 * Shows the retry screen either directly or as a continuation of the revive screen. OnPreToggle
 * picks the starting texts and button look from transitionFromRevive, so the flag has to be set
 * before the screen is toggled on. After a revive, OnPostToggle starts the change into the normal
 * retry look and holds back the base class's step until the change is over. The retry click just
 * fires a RetrySignal.
 */
#include "game/screens/RetryScreenController.h"

#include <string>

#include "engine/async/PromiseTools.h"
#include "engine/async/Sequence.h"
#include "engine/async/TransformTweens.h"
#include "engine/async/Tween.h"
#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shared/RetrySignal.h"

namespace game {

namespace {

// Falls back to the key itself when there is no current localization, so a label shows its key and
// not an empty text.
std::string Translate(const char* key) {
    const auto* localization = engine::Localization::Current();
    return localization ? localization->Translate(key) : key;
}

engine::Tween GraphicAlpha(engine::Graphic& graphic, float end, float duration) {
    engine::Graphic* g = &graphic;
    // The colour is read again on each step and only its alpha replaced, so a change to red, green
    // or blue during the fade survives.
    return engine::Tween::To([g] { return g->Color().a; },
                             [g](float a) {
                                 engine::Color color = g->Color();
                                 color.a = a;
                                 g->SetColor(color);
                             },
                             end, duration)
        .SetTarget(graphic)
        .SetUnscaled(true);
}

// Fades the label out, swaps its text and fades it back in, on real time.
void CrossFade(engine::Text& label, std::string text) {
    engine::Ref<engine::Text> target(&label);
    engine::Sequence fade = engine::Sequence::Create();
    // The text is swapped between the two fades, while the label is fully transparent, so the
    // change itself is not seen.
    fade.Append(GraphicAlpha(label, 0.f, RetryScreenController::kTextFadeDuration))
        .AppendCallback([target, text = std::move(text)] {
            if (target) target->SetText(text);
        })
        .Append(GraphicAlpha(label, 1.f, RetryScreenController::kTextFadeDuration));
    fade.SetTarget(label).SetUnscaled(true);
}

}  // namespace

void RetryScreenController::Inject(engine::Injector& in) {
    ScreenController::Inject(in);
    signalBus = &in.Resolve<engine::SignalBus>();
    // Has to be read before SetButtonLook first changes the scale; afterwards the authored size
    // could no longer be told from the transform.
    if (buttonParent) buttonParentDefaultScale = buttonParent->transform().LocalScale();
}

void RetryScreenController::Start() {
    if (retryButton) retryButton->Click.Subscribe([this] { OnRetryClicked(); });
}

void RetryScreenController::OnRetryClicked() {
    signalBus->Fire(RetrySignal{});
}

// Sets the scale and the image's alpha without a tween. Either reference may be unset, and the
// other part is still applied.
void RetryScreenController::SetButtonLook(const engine::vec3& scale, float alpha) const {
    if (buttonParent) buttonParent->transform().SetLocalScale(scale);
    if (!retryButtonImage) return;
    engine::Color color = retryButtonImage->Color();
    color.a = alpha;
    retryButtonImage->SetColor(color);
}

engine::Promise<> RetryScreenController::OnPreToggle(bool toggle, bool instantly) {
    if (!toggle) return ScreenController::OnPreToggle(toggle, instantly);
    if (title) title->SetText(Translate(transitionFromRevive ? "ReviveScreen/Title" : "RetryScreen/Title"));
    if (nextButtonText) {
        nextButtonText->SetText(Translate(transitionFromRevive ? "RetryScreen/No" : "RetryScreen/Retry"));
    }
    // Both looks are set in full on each showing, because an earlier transition leaves the button
    // at scale 1 and full alpha. After a revive the button starts at its authored scale and
    // invisible; otherwise it starts in its final look.
    if (transitionFromRevive) {
        SetButtonLook(buttonParentDefaultScale, 0.f);
    } else {
        SetButtonLook(engine::vec3(1.f), 1.f);
    }
    return ScreenController::OnPreToggle(toggle, instantly);
}

engine::Promise<> RetryScreenController::OnPostToggle(bool toggle, bool instantly) {
    if (!toggle || !transitionFromRevive) return ScreenController::OnPostToggle(toggle, instantly);
    TurnIntoRetry();
    engine::Ref<RetryScreenController> self(this);
    // The wait of 0.6 s covers the whole change: the two text fades take 0.3 s each, one after the
    // other, and the button needs 0.5 s alongside them.
    return engine::PromiseTools::Duration(kTransitionDuration, false).Then([self, toggle, instantly] {
        // The base class's version is named explicitly; a plain call would be virtual, come back
        // here and start the transition again.
        return self ? self->ScreenController::OnPostToggle(toggle, instantly) : engine::Promise<>::Resolved();
    });
}

// Starts the tweens side by side and returns without waiting for them; OnPostToggle does the
// waiting. The targets match the look OnPreToggle gives a screen that does not follow a revive.
void RetryScreenController::TurnIntoRetry() const {
    if (title) CrossFade(*title, Translate("RetryScreen/Title"));
    if (nextButtonText) CrossFade(*nextButtonText, Translate("RetryScreen/Retry"));
    if (retryButtonImage) GraphicAlpha(*retryButtonImage, 1.f, kButtonDuration);
    if (buttonParent) {
        engine::TransformTweens::Scale(buttonParent->transform(), 1.f, kButtonDuration).SetUnscaled(true);
    }
}

void RetryScreenController::Register(engine::TypeRegistry& types) {
    using Self = RetryScreenController;
    auto type = types.Component<Self>("RetryScreenController");
    RegisterFields(type)
        .Field("title", &Self::title)
        .Field("nextButtonText", &Self::nextButtonText)
        .Field("retryButton", &Self::retryButton)
        .Field("retryButtonImage", &Self::retryButtonImage)
        .Field("buttonParent", &Self::buttonParent);
}

}  // namespace game
