#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/camera/AbstractCameraController.h"

namespace engine {
class Injector;
class TypeRegistry;
}  // namespace engine

namespace game {

struct Settings;

// The game's camera rig: follows the player with the tuned offset and angle,
// damped sideways and vertically by cameraSmoothTime and along the run by
// cameraSmoothTimeForward, after every other update of the frame. Without a
// target it stays wherever the game flow put it (the main-menu pose, the
// finish, the glide to the next level).
class CameraController : public AbstractCameraController {
  public:
    // The rig's collaborators plus the game's tuning.
    void Inject(engine::Injector& injector) override;

    engine::Transform* Target() const { return target.Get(); }
    // Setting the target, also to none, restarts the damping from rest.
    void SetTarget(engine::Transform* value);

    // Where the follow would put the rig for a target at `targetPosition`.
    engine::vec3 GetTargetPosition(const engine::vec3& targetPosition) const;

    void LateUpdate() override;

    static void Register(engine::TypeRegistry& types);

  private:
    const Settings* settings = nullptr;
    engine::Ref<engine::Transform> target;
    float velocityX = 0.f;
    float velocityY = 0.f;
    float velocityZ = 0.f;
};

}  // namespace game
