/*
 * Runs the progress overlay as a chain of promises. OnPreToggle prepares the bar and the opacity
 * before the screen comes in; OnPostToggle then waits, moves the bar, waits again, fades out and
 * finally lets ScreenController finish. Hiding skips the sequence and goes straight to the base
 * class.
 */
#include "game/screens/WorldProgressScreen.h"

#include "engine/async/PromiseTools.h"
#include "engine/async/Tween.h"
#include "engine/async/Tweens.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "game/widgets/WorldProgressView.h"

namespace game {

engine::Promise<> WorldProgressScreen::OnPreToggle(bool toggle, bool instantly) {
    if (toggle) {
        if (worldProgressView) {
            worldProgressView->UpdateIconsAndLabels();
            worldProgressView->SetToLast(true);
        }
        // FadeOut leaves the group at alpha 0, so a second showing would stay invisible without
        // this.
        if (canvasGroup) canvasGroup->SetAlpha(1.f);
    }
    return ScreenController::OnPreToggle(toggle, instantly);
}

engine::Promise<> WorldProgressScreen::OnPostToggle(bool toggle, bool instantly) {
    if (!toggle) return ScreenController::OnPostToggle(toggle, instantly);
    // The later steps run after waits, when the screen may be gone; each step that uses it checks
    // this reference first and otherwise resolves at once.
    engine::Ref<WorldProgressScreen> self(this);
    return engine::PromiseTools::Duration(kHoldBefore)
        .Then([self] {
            if (!self || !self->worldProgressView) return engine::Promise<>::Resolved();
            return self->worldProgressView->UpdateToCurrent();
        })
        .Then([] { return engine::PromiseTools::Duration(kHoldAfter); })
        .Then([self] { return self ? self->FadeOut() : engine::Promise<>::Resolved(); })
        .Then([self, toggle, instantly] {
            // The qualified name picks the base version; a plain call would enter this override
            // again and restart the sequence.
            return self ? self->ScreenController::OnPostToggle(toggle, instantly)
                        : engine::Promise<>::Resolved();
        });
}

engine::Promise<> WorldProgressScreen::FadeOut() const {
    if (!canvasGroup) return engine::Promise<>::Resolved();
    engine::CanvasGroup* group = canvasGroup.Get();
    return engine::Tweens::GetPromise(engine::Tween::To([group] { return group->Alpha(); },
                                                        [group](float a) { group->SetAlpha(a); }, 0.f,
                                                        kFadeDuration)
                                          .SetTarget(*group));
}

void WorldProgressScreen::Register(engine::TypeRegistry& types) {
    auto type = types.Component<WorldProgressScreen>("WorldProgressScreen");
    RegisterFields(type)
        .Field("worldProgressView", &WorldProgressScreen::worldProgressView)
        .Field("canvasGroup", &WorldProgressScreen::canvasGroup);
}

}  // namespace game
