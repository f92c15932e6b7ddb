#include "game/screens/WorldProgressScreen.h"

#include "engine/async/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/helpers/PromiseTools.h"
#include "game/helpers/Tweens.h"

namespace game {

engine::Promise<> WorldProgressScreen::OnPreToggle(bool toggle, bool instantly) {
    if (toggle && canvasGroup) canvasGroup->SetAlpha(1.f);
    return ScreenController::OnPreToggle(toggle, instantly);
}

engine::Promise<> WorldProgressScreen::OnPostToggle(bool toggle, bool instantly) {
    if (!toggle) return ScreenController::OnPostToggle(toggle, instantly);
    engine::Ref<WorldProgressScreen> self(this);
    return PromiseTools::Duration(kHoldBefore)
        .Then([] { return PromiseTools::Duration(kHoldAfter); })
        .Then([self] {
            if (!self || !self->canvasGroup) return engine::Promise<>::Resolved();
            engine::CanvasGroup* group = self->canvasGroup.Get();
            return Tweens::GetPromise(engine::Tween::To([group] { return group->Alpha(); },
                                                        [group](float a) { group->SetAlpha(a); }, 0.f,
                                                        kFadeDuration)
                                          .SetTarget(*group));
        })
        .Then([self, toggle, instantly] {
            return self ? self->ScreenController::OnPostToggle(toggle, instantly)
                        : engine::Promise<>::Resolved();
        });
}

}  // namespace game
