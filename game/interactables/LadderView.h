#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class HumanPlayerController;
class IJoystickController;
class InputController;
struct Settings;

// A ladder on a wall. It watches its own trigger volume: while the player stands in it and steers
// up the screen (within 20 degrees) for `ladderEnterDelay` seconds, it asks him to climb. The
// climbing line is the point's vertical: the climbing body is held on it. Leaving the volume,
// over the top as a rule, is reported by Exit.
class LadderView : public engine::Component, public engine::Injectable {
  public:
    static void Register(engine::TypeRegistry& types);

    static constexpr float kMaxSteeringAngle = 20.f;

    // Authored: the climbing line.
    engine::Ref<engine::Transform> point;

    // The player left the ladder's volume.
    engine::Event<> Exit;

    // The climbing line. A ladder without one (or without its trigger volume) is reported when it
    // is created and never takes the player; asking it for its line is then a logic error.
    engine::Transform& Point() const;
    bool IsComplete() const { return point && volume; }
    // The player inside the volume, or nullptr.
    HumanPlayerController* PlayerController() const;
    float SteeringIntoLadderTime() const { return steeringIntoLadderTime; }

    void Inject(engine::Injector& injector) override;
    void OnCreate() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    static HumanPlayerController* HumanFrom(engine::Collider& other);
    bool IsSteeringUp() const;

    IJoystickController* joystickController = nullptr;
    InputController* inputController = nullptr;
    const Settings* settings = nullptr;
    engine::Collider* volume = nullptr;
    engine::Ref<HumanPlayerController> playerController;
    float steeringIntoLadderTime = 0.f;
};

}  // namespace game
