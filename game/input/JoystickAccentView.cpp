/*
 * Tints an image with the current world's accent colour on every enable. Inject supplies the world
 * controller, so it has to run before OnEnable for the tint to apply.
 */
#include "game/input/JoystickAccentView.h"

#include "engine/di/Injector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/shared/WorldStylingModel.h"
#include "game/worlds/WorldController.h"

namespace game {

void JoystickAccentView::Inject(engine::Injector& in) {
    if (auto* worlds = in.TryResolve<WorldController>())
        worldController = engine::Ref<WorldController>(worlds);
}

void JoystickAccentView::OnEnable() {
    // The lookup result is stored, so later enables skip it.
    if (!image) {
        if (auto* own = gameObject().GetComponent<engine::Image>()) image = engine::Ref<engine::Image>(own);
    }
    // Either one missing leaves the image's colour untouched.
    if (!image || !worldController) return;
    const engine::Color accent = worldController->CurrentWorldStyle().accentColor;
    // A world authored without an accent keeps the knob's own colour.
    if (accent.a <= 0.f) return;
    image->SetColor(accent);
}

void JoystickAccentView::Register(engine::TypeRegistry& types) {
    types.Component<JoystickAccentView>("JoystickAccentView").Field("image", &JoystickAccentView::image);
}

}  // namespace game
