#pragma once

#include <string_view>

#include "engine/scene/Ref.h"
#include "game/interactables/TriggerPlayerController.h"

namespace engine {
class BoxCollider;
class TypeRegistry;
}  // namespace engine

namespace game {

// A balance beam: while the player is inside its trigger volume he walks only along the beam's
// centre line, which runs along the box's local z at the height of the object's origin (the top of
// the beam). Leaving the volume, over either end, hands him back to normal movement.
class BalanceController : public TriggerPlayerController {
  public:
    static void Register(engine::TypeRegistry& types);

    // Authored: the beam's extent (this object's box collider when left empty).
    engine::Ref<engine::BoxCollider> collider;

    // The beam's volume. A beam without a box collider is reported when it is created and never
    // takes the player; asking it for its volume is then a logic error.
    engine::BoxCollider& Collider() const;

    void OnCreate() override;

  protected:
    void OnEnter(HumanPlayerController& player) override;
    void OnExit(HumanPlayerController& player) override;
};

}  // namespace game
