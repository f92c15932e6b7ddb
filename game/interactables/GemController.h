#pragma once

#include "engine/core/Math.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Task.h"

namespace engine {
class Container;
class Injector;
class Rigidbody;
class TypeRegistry;
}  // namespace engine

namespace game {

class CurrencyController;
class HumanPlayerController;
class LevelController;
struct Settings;

// A gem: the loot a knocked-out enemy drops. A small physical pickup that a magnet pulls toward the
// player once near; it turns into one coin when the player touches it, when it lands on the ground
// (a moment later, wherever the player is) or when it falls out of the level. Whatever happens
// first, it is collected once.
class GemController : public engine::Component, public engine::Injectable {
  public:
    static void Register(engine::TypeRegistry& types);

    // Makes gems from the settings' gem template under the level's runtime root, injected.
    class Factory {
      public:
        // Seconds between the gems of one drop.
        static constexpr float StaggerInterval = 0.1f;
        // How much of its random horizontal offset a gem of a drop adds to its velocity.
        static constexpr float SpreadFactor = 0.5f;

        GemController& Create(const engine::vec3& position, const engine::vec3& velocity);
        // `amount` gems, one every StaggerInterval seconds (the first at once); with more than one
        // each flies off in its own horizontal direction.
        void Create(const engine::vec3& position, const engine::vec3& velocity, int amount);
        // A drop with the default launch velocity.
        void Create(const engine::vec3& position, int amount);

        void Inject(engine::Injector& injector);

      private:
        engine::Container* container = nullptr;
        const Settings* settings = nullptr;
        LevelController* levelController = nullptr;
    };

    // Seconds between a gem landing on the ground and its collection.
    static constexpr float LandingDelay = 0.1f;

    // Authored: the pickup radius around the gem.
    float triggerRadius = 0.5f;

    engine::Rigidbody& Rigidbody() const;
    bool IsConsumed() const { return isConsumed; }

    // Once only: one coin for the player, then the gem goes.
    void TryConsume();

    void Inject(engine::Injector& injector) override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

  private:
    bool PlayerInReach() const;
    engine::Task ConsumeAfterLanding();

    engine::Rigidbody* rigidbody = nullptr;
    const Settings* settings = nullptr;
    CurrencyController* currencyController = nullptr;
    HumanPlayerController* humanPlayerController = nullptr;
    bool isConsumed = false;
    bool landed = false;
};

}  // namespace game
