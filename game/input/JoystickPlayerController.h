#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody;
}

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class IJoystickController;
class InputController;
struct JoystickPlayerSettings;

// Turns the joystick into the velocity and turn of the player's rigid body, every physics step.
// The running move state shapes the result through velocity post-processors, applied in
// registration order. One lives in each move state's sub-container, for as long as the state.
class JoystickPlayerController : public engine::Component, public engine::Injectable {
  public:
    static void Register(engine::TypeRegistry& types);

    using VelocityPostProcessor = std::function<engine::vec3(const engine::vec3&)>;

    bool HasControl() const { return hasControl; }
    void SetHasControl(bool value) { hasControl = value; }
    // Current speed relative to what the speed curve gives for the current deflection.
    float MoveSpeed() const { return moveSpeed; }
    void SetMoveSpeed(float value) { moveSpeed = value; }
    // Factor on the joystick magnitude (the constrained move states lower it while they run).
    float Sensitivity() const { return sensitivity; }
    void SetSensitivity(float value) { sensitivity = value; }
    // Last joystick direction on the ground plane (x, 0, y).
    engine::vec3 LastDirection() const { return lastDirection; }
    void SetLastDirection(engine::vec3 value) { lastDirection = value; }

    // A post-processor is known by its key (usually the registering state): registering a key
    // twice keeps the first entry.
    void RegisterVelocityPostProcessor(const void* key, VelocityPostProcessor processor);
    void UnregisterVelocityPostProcessor(const void* key);

    void Inject(engine::Injector& injector) override;
    void FixedUpdate() override;
    void UpdateMovement();

  private:
    struct PostProcessorEntry {
        const void* key;
        VelocityPostProcessor processor;
    };

    void ApplyJoystick(engine::vec3& velocity);
    void Turn() const;
    float MaxTurnStep() const;

    bool hasControl = true;
    float moveSpeed = 0.f;
    float sensitivity = 1.f;
    InputController* inputController = nullptr;
    IJoystickController* joystickController = nullptr;
    const JoystickPlayerSettings* settings = nullptr;
    engine::Ref<engine::Rigidbody> rigidbody;
    std::vector<PostProcessorEntry> velocityPostProcessors;
    // The processors as a step found them, so one may come or go while they run; the list is kept.
    std::vector<PostProcessorEntry> runningPostProcessors;
    engine::vec3 lastDirection{0.f, 0.f, 1.f};
    float lastMagnitude = 0.f;
};

}  // namespace game
