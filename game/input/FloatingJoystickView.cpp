/*
 * Draws the floating joystick from its controller's state: the container shows only during a
 * touch, this object's rect sits at the start of the swipe, and the stick is offset along the
 * direction. Data flows one way, from controller to view, and nothing here changes the input.
 */
#include "game/input/FloatingJoystickView.h"

#include "engine/di/Injector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/input/FloatingJoystickController.h"

namespace game {

void FloatingJoystickView::Inject(engine::Injector& in) {
    floatingJoystickController =
        engine::Ref<FloatingJoystickController>(&in.Resolve<FloatingJoystickController>());
}

void FloatingJoystickView::LateUpdate() {
    if (!floatingJoystickController) return;
    const FloatingJoystickController& joystick = *floatingJoystickController;
    // Set before the early return below, so that the end of a touch still hides the container.
    if (container) container->SetActive(joystick.IsTouching());
    if (!joystick.IsTouching()) return;
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    const engine::UiSystem* ui = engine::UiSystem::Current();
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    // Converts screen pixels to canvas units per axis: on a screen 1080 wide with a canvas 540
    // wide, a start at x = 200 lands at 100.
    if (rect && canvas && ui)
        rect->SetAnchoredPosition(joystick.StartPosition() * canvas->Size() / ui->ScreenSize());
    // The offset grows linearly with the magnitude: with stickMax 80, a magnitude of 0.5 moves the
    // stick 40 units, and full deflection moves it 80.
    if (stick)
        stick->SetAnchoredPosition(joystick.Direction() * glm::mix(0.f, stickMax, joystick.Magnitude()));
}

void FloatingJoystickView::Register(engine::TypeRegistry& types) {
    types.Component<FloatingJoystickView>("FloatingJoystickView")
        .Field("container", &FloatingJoystickView::container)
        .Field("stick", &FloatingJoystickView::stick)
        .Field("stickMax", &FloatingJoystickView::stickMax);
}

}  // namespace game
