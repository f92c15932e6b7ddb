#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class LineRenderer;
class TypeRegistry;
}  // namespace engine

namespace game {

class ComputerPlayerController;
struct Settings;

// The patch of ground a guard watches, drawn in front of him: a soft fan as wide as his view cone
// and as long as his sight, fading toward its far edge. It turns to the alert colour while he has
// the runner in his sights and goes away when he is knocked out, so a player can read at a glance
// where it is safe to run.
class ComputerViewConeView : public engine::Component, public engine::Injectable {
  public:
    // Authored.
    engine::Ref<engine::LineRenderer> line;
    engine::Color calmColor{1.f, 0.86f, 0.35f, 0.3f};
    engine::Color alertColor{1.f, 0.12f, 0.08f, 0.45f};
    // Seconds the colour takes to follow the guard's state.
    float colorChangeDuration = 0.15f;

    void Inject(engine::Injector& injector) override;
    void OnCreate() override;
    void Start() override;
    void LateUpdate() override;

    // The fan's size: half-angle of the guard's view (degrees) and his sight distance.
    void Shape(float coneAngle, float sightDistance);
    bool IsAlert() const { return alert; }

    static void Register(engine::TypeRegistry& types);

  private:
    void Paint(const engine::Color& near);

    engine::Ref<ComputerPlayerController> guard;
    const Settings* settings = nullptr;
    // 0 calm .. 1 alert: how far the colour has gone toward the alert colour.
    float alertness = 0.f;
    bool alert = false;
};

}  // namespace game
