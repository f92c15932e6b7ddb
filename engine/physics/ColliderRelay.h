#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

// Placed beside a collider, turns its contact callbacks into events that other
// objects can subscribe to (a level object whose trigger volume sits on a child,
// say). Each event is raised only when it has subscribers. Inside the class the
// name Collision is the event, so the contact type is spelled engine::Collision.
class ColliderRelay : public Component {
  public:
    static void Register(TypeRegistry& types);

    using TriggerDelegate = std::function<void(engine::Collider&, bool)>;
    using TriggerStayDelegate = std::function<void(engine::Collider&)>;
    using CollisionDelegate = std::function<void(const engine::Collision&, bool)>;
    using CollisionStayDelegate = std::function<void(const engine::Collision&)>;

    // Another collider entered (true) or left (false) the trigger volume.
    engine::Event<engine::Collider&, bool> Trigger;
    // Every physics step, for each collider inside the volume.
    engine::Event<engine::Collider&> TriggerStay;
    // A collision began (true) or ended (false).
    engine::Event<const engine::Collision&, bool> Collision;
    // Every physics step while a collision lasts.
    engine::Event<const engine::Collision&> CollisionStay;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
};

}  // namespace engine
