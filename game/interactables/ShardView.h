#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Task.h"

namespace engine {
class Rigidbody;
class TypeRegistry;
}  // namespace engine

namespace game {

// A piece of a burst throwable, flying on as loose debris. For half a second after the burst it
// knocks down any living character it strikes (the player too); then it is only debris, on a layer
// that neither characters nor the runner bump into.
class ShardView : public engine::Component {
  public:
    static void Register(engine::TypeRegistry& types);

    static constexpr float kEffectDuration = 0.5f;

    // The body the shard flies with, added to its object when the shard is made.
    engine::Rigidbody& Rigidbody();
    // Game time until which the shard hurts.
    float EffectTime() const { return effectTime; }
    bool IsHurting() const;

    void OnCreate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

  private:
    engine::Task SettleAsDebris();

    engine::Rigidbody* rigidbody = nullptr;
    float effectTime = 0.f;
};

}  // namespace game
