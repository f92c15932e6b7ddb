/*
 * Shows or hides the joystick graphic through its canvas group's alpha, at once or as a fade.
 * Inject must run before a fade, which reads its duration from the settings.
 */
#include "game/input/MoveScreenController.h"

#include "engine/async/Tween.h"
#include "engine/di/Injector.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/Settings.h"

namespace game {

void MoveScreenController::Inject(engine::Injector& in) {
    ScreenController::Inject(in);
    settings = &in.Resolve<Settings>();
}

void MoveScreenController::SetJoystickGraphicEnabled(bool enabled, bool instantly) {
    // Stored even when there is no graphic to change.
    joystickGraphicEnabled = enabled;
    if (!joystickGraphic) return;
    engine::CanvasGroup* group = joystickGraphic.Get();
    engine::Tween::KillAll(*group);
    const float alpha = enabled ? 1.f : 0.f;
    if (instantly) {
        group->SetAlpha(alpha);
        return;
    }
    // The callbacks hold a plain pointer, so the group must outlive the tween.
    engine::Tween::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha,
                      settings->joystickFadeTime)
        .SetTarget(*group);
}

}  // namespace game
