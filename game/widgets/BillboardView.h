#pragma once

#include <string_view>

#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class AbstractCameraController;

// Keeps its object facing the camera rig (or, without one, a chosen target)
// after every frame's movement.
class BillboardView : public engine::Component, public engine::Injectable {
  public:
    // Authored.
    bool useCamera = true;
    engine::Ref<engine::Transform> lookAtTarget;

    // The camera rig, when one is bound.
    void Inject(engine::Injector& injector) override;
    void LateUpdate() override;

    static void Register(engine::TypeRegistry& types);

  private:
    const engine::Transform* Target() const;

    AbstractCameraController* cameraController = nullptr;
};

}  // namespace game
