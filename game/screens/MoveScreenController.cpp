/*
 * Connects the steering panel to the joystick bound in its own context and fades the joystick
 * picture. Inject stores the container, the canvas group and the joystick view; the latter two may
 * be absent, and the methods that use them check for that.
 */
#include "game/screens/MoveScreenController.h"

#include "engine/async/Tween.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "game/input/AbstractJoystickView.h"
#include "game/input/CanvasGroupFade.h"

namespace game {

void MoveScreenController::Inject(engine::Injector& in) {
    ScreenController::Inject(in);
    container = &in.GetContainer();
    if (auto* group = in.TryResolve<engine::CanvasGroup>())
        parentCanvasGroup = engine::Ref<engine::CanvasGroup>(group);
    auto* view = in.TryResolve<AbstractJoystickView>();
    if (!view) {
        engine::Log::Error(TypeName(),
                           "'" + gameObject().Name() +
                               "' has no joystick: nothing binds a joystick view in its context (is a "
                               "MoveScreenControllerInstaller on it?)");
        // The container and canvas group are already stored, so the screen still toggles and
        // fades, just without a joystick to reset.
        return;
    }
    abstractJoystickView = engine::Ref<AbstractJoystickView>(view);
}

engine::Promise<> MoveScreenController::OnPreToggle(bool toggle, bool instantly) {
    // Each showing starts with the joystick at its default, not where the last touch left it.
    if (toggle && abstractJoystickView) abstractJoystickView->ResetToDefault();
    return ScreenController::OnPreToggle(toggle, instantly);
}

engine::Promise<> MoveScreenController::ShowMoveScreen() {
    return Toggle(true, false, 1.f);
}

void MoveScreenController::SetJoystickGraphicEnabled(bool enabled, bool instantly) {
    // Recorded even without a canvas group, so IsJoystickGraphicEnabled reports the last request.
    joystickGraphicEnabled = enabled;
    if (!parentCanvasGroup) return;
    engine::CanvasGroup& group = *parentCanvasGroup;
    // A fade still running would keep writing its own alpha over the new one, so it is stopped
    // first, also for an instant change.
    engine::Tween::KillAll(group);
    const float alpha = enabled ? 1.f : 0.f;
    if (instantly) {
        group.SetAlpha(alpha);
        return;
    }
    CanvasGroupFade::To(group, alpha, kJoystickGraphicFadeTime);
}

void MoveScreenController::Register(engine::TypeRegistry& types) {
    auto type = types.Component<MoveScreenController>("MoveScreenController");
    ScreenController::RegisterFields(type);
}

}  // namespace game
