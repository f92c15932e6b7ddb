/*
 * Fades the joystick's canvas group on touch and puts the graphic back on release. OnCreate
 * records the rest position that ResetJoystickPosition later restores, so it has to run before the
 * first release.
 */
#include "game/input/JoystickView.h"

#include "engine/async/Tween.h"
#include "engine/di/Injector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/input/CanvasGroupFade.h"
#include "game/shared/Settings.h"

namespace game {

void JoystickView::Inject(engine::Injector& in) {
    AbstractJoystickView::Inject(in);
    settings = in.TryResolve<Settings>();
}

void JoystickView::OnCreate() {
    // An authored joystick wins; the first child is used only if it has a RectTransform.
    if (!joystick && transform().ChildCount() > 0) {
        if (auto* graphic = transform().GetChild(0).gameObject().GetComponent<engine::RectTransform>())
            joystick = engine::Ref<engine::RectTransform>(graphic);
    }
    if (joystick) joystickDefaultPosition = joystick->AnchoredPosition();
}

void JoystickView::OnTouch(bool isTouch) {
    if (!isTouch) ResetJoystickPosition();
    if (!canvasGroup) return;
    // Without bound settings, a default-constructed Settings supplies the fade values.
    const Settings defaults;
    const Settings& tuning = settings ? *settings : defaults;
    // A fade still running from the previous touch change would compete with the new one over the
    // same alpha.
    engine::Tween::KillAll(*canvasGroup);
    CanvasGroupFade::To(*canvasGroup, isTouch ? tuning.joystickFadeOnTouch : 1.f, tuning.joystickFadeTime);
}

void JoystickView::ResetJoystickPosition() {
    if (joystick) joystick->SetAnchoredPosition(joystickDefaultPosition);
}

void JoystickView::Register(engine::TypeRegistry& types) {
    types.Component<JoystickView>("JoystickView")
        .Field("canvasGroup", &JoystickView::canvasGroup)
        .Field("joystick", &JoystickView::joystick);
}

}  // namespace game
