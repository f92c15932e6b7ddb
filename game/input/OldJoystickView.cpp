#include "game/input/OldJoystickView.h"

#include "engine/di/Injector.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "game/input/CanvasGroupFade.h"
#include "game/shared/Settings.h"

namespace game {

void OldJoystickView::Inject(engine::Injector& in) {
    AbstractJoystickView::Inject(in);
    settings = in.TryResolve<Settings>();
}

// Running fades are left alone: a quick tap lets the fade-in and the fade-out overlap.
void OldJoystickView::OnTouch(bool isTouch) {
    if (!canvasGroup) return;
    const Settings defaults;
    const Settings& tuning = settings ? *settings : defaults;
    CanvasGroupFade::To(*canvasGroup, isTouch ? 1.f : 0.f, tuning.joystickOldFadeTime);
}

void OldJoystickView::Register(engine::TypeRegistry& types) {
    types.Component<OldJoystickView>("OldJoystickView").Field("canvasGroup", &OldJoystickView::canvasGroup);
}

}  // namespace game
