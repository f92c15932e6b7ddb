/*
 * Holds one subscription to the touch event from Start to OnDestroy and passes its value on to
 * OnTouch.
 */
#include "game/input/AbstractJoystickView.h"

#include "engine/di/Injector.h"
#include "game/input/InputController.h"

namespace game {

void AbstractJoystickView::Inject(engine::Injector& in) {
    // The tracker is optional: when none resolves, Start subscribes to nothing.
    if (auto* found = in.TryResolve<InputController>()) inputController = engine::Ref<InputController>(found);
}

void AbstractJoystickView::Start() {
    if (!inputController || touchToken) return;
    touchToken = inputController->Touch.Subscribe([this](bool isTouch) { OnTouch(isTouch); });
}

void AbstractJoystickView::OnDestroy() {
    // The callback captures this view, so it must not outlive it.
    if (inputController && touchToken) inputController->Touch.Unsubscribe(touchToken);
    touchToken = 0;
}

}  // namespace game
