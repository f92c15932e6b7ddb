/*
 * Draws a guard's view as one flat line that starts at zero width and widens with distance.
 * OnCreate finds the line and the guard, Start sizes and paints the fan, and LateUpdate then
 * blends its colour from the guard's current state. Missing parts are logged once and the later
 * steps skip the work.
 */
#include "game/enemies/ComputerViewConeView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Injector.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/shared/Settings.h"

namespace game {

namespace {

// Just above the ground so that the floor does not hide it.
constexpr float kLift = 0.03f;
// A view this wide or wider is drawn as this wide: the fan stays a fan.
constexpr float kMaxDrawnAngle = 80.f;

}  // namespace

void ComputerViewConeView::Inject(engine::Injector& injector) {
    settings = &injector.Resolve<Settings>();
}

void ComputerViewConeView::OnCreate() {
    if (!line) line = GetComponent<engine::LineRenderer>();
    // The search starts at the parent and stops at the nearest guard, so the view must sit below
    // him in the hierarchy.
    for (engine::Transform* t = transform().Parent(); t && !guard; t = t->Parent())
        guard = t->gameObject().GetComponent<ComputerPlayerController>();
    if (!line)
        engine::Log::Error(TypeName(), "'" + gameObject().Name() + "' has no LineRenderer to draw with");
    if (!guard) engine::Log::Error(TypeName(), "'" + gameObject().Name() + "' is not under a guard");
}

void ComputerViewConeView::Start() {
    if (settings) Shape(settings->computerConeAngle, settings->computerSightDistance);
    Paint(calmColor);
}

// The cone angle is measured from the facing to one edge, so the far width is twice distance times
// tangent. At 45 degrees and distance 10 that is 20. The clamp matters because the tangent grows
// without bound toward 90 degrees.
void ComputerViewConeView::Shape(float coneAngle, float sightDistance) {
    if (!line) return;
    const float half = glm::radians(std::clamp(coneAngle, 0.f, kMaxDrawnAngle));
    line->useWorldSpace = false;
    line->flat = true;
    line->SetPositions({{0.f, kLift, 0.f}, {0.f, kLift, sightDistance}});
    line->startWidth = 0.f;
    line->endWidth = 2.f * sightDistance * std::tan(half);
}

void ComputerViewConeView::LateUpdate() {
    if (!line || !guard) return;
    if (guard->IsDead()) {
        line->SetEnabled(false);
        return;
    }
    alert = guard->IsLookingForPlayer();
    // With a duration of 0.15 and a frame of 0.03 seconds the step is 0.2, so a full change takes
    // five frames. A duration of zero or less switches at once and avoids the division.
    const float step = colorChangeDuration > 0.f ? engine::Time::DeltaTime() / colorChangeDuration : 1.f;
    alertness = std::clamp(alertness + (alert ? step : -step), 0.f, 1.f);
    Paint(glm::mix(calmColor, alertColor, alertness));
}

void ComputerViewConeView::Paint(const engine::Color& near) {
    // The far end keeps the same red, green and blue and loses only its alpha, so the fan fades
    // without shifting in hue.
    if (line) line->SetColors(near, {near.r, near.g, near.b, 0.f});
}

void ComputerViewConeView::Register(engine::TypeRegistry& types) {
    types.Component<ComputerViewConeView>("ComputerViewConeView")
        .Field("line", &ComputerViewConeView::line)
        .Field("calmColor", &ComputerViewConeView::calmColor)
        .Field("alertColor", &ComputerViewConeView::alertColor)
        .Field("colorChangeDuration", &ComputerViewConeView::colorChangeDuration);
}

}  // namespace game
