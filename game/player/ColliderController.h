#pragma once

#include <string_view>

#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"

namespace engine {
class CapsuleCollider;
class TypeRegistry;
}  // namespace engine

namespace game {

struct Settings;

// The capsule that carries a living character, on a child object of its own. Standing, crouching
// (slides, edge hangs) and taking cover only change the vertical scale of that object; each
// operation does nothing when the capsule is already in that pose, and standing restores exactly the
// height it had when it was created.
class ColliderController : public engine::Component, public engine::Injectable {
  public:
    static void Register(engine::TypeRegistry& types);

    enum class States { Cover = 0, Crouch = 1, Stand = 2 };

    // The capsule on the same object (nullptr when it has none).
    engine::CapsuleCollider* CapsuleCollider() const { return capsuleCollider; }
    States State() const { return state; }

    void Cover();
    void Crouch();
    void Stand();
    // Removes the capsule's object.
    void Destruct();

    void Inject(engine::Injector& injector) override;
    void OnCreate() override;

  private:
    void ScaleHeight(float multiplier, States next);

    const Settings* settings = nullptr;
    engine::CapsuleCollider* capsuleCollider = nullptr;
    float capsuleDefaultYScale = 1.f;
    States state = States::Stand;
};

}  // namespace game
