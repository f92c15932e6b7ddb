#pragma once

#include <memory>
#include <string_view>

#include "engine/async/Tween.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "game/interactables/TriggerPlayerController.h"

namespace engine {
class Material;
class Rigidbody;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class LevelController;
class UpgradeController;
struct Settings;

// A loose object in a level (a crate, a barrel) that the player picks up by running into it and
// throws at a guard in one move. In the hand it is kinematic and cannot touch its thrower; released,
// it keeps ignoring the thrower for two more seconds. A thrown object knocks down the guard it hits
// (harder with a power upgrade) and bursts on any impact: the pieces under `visuals` fly on as
// shards, all fading together to the dead colour on one shared material copy.
//
// Authored on the throwable prefab: `visuals`, whose direct children are the shards (each with a
// mesh renderer and a collider of its own), and the pick-up trigger volume.
class ThrowableController : public TriggerPlayerController {
  public:
    static void Register(engine::TypeRegistry& types);

    static constexpr float kAttachDuration = 0.2f;
    static constexpr float kIgnorePlayerAfterRelease = 2.f;
    static constexpr float kFadeDuration = 0.2f;

    // Authored: the transform whose direct children become the shards.
    engine::Ref<engine::Transform> visuals;

    bool IsThrown() const { return isThrown; }
    bool IsDestructed() const { return isDestructed; }
    bool IsAttached() const { return isAttached; }
    engine::Rigidbody& Rigidbody() const;

    // Into the hand: kinematic, no collisions, re-parented and tweened to the hand in 0.2 s.
    void AttachTo(engine::Transform& parent);
    // Out of the hand, where it is, as a loose body of the level again. Nothing when not held.
    void TryDetach();
    void Throw(const engine::vec3& velocity);
    // Bursts into its shards and goes away; once only.
    void Destruct();

    void Inject(engine::Injector& injector) override;
    void OnCreate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

  protected:
    void OnEnter(HumanPlayerController& player) override;
    void OnExit(HumanPlayerController& player) override;

  private:
    engine::Task BackToDefaultLayer();
    void BreakOff(engine::Transform& piece, const engine::vec3& velocity);
    void KillTweens();

    engine::Rigidbody* rigidbody = nullptr;
    LevelController* levelController = nullptr;
    UpgradeController* upgradeController = nullptr;
    const Settings* settings = nullptr;
    bool isThrown = false;
    bool isDestructed = false;
    bool isAttached = false;
    engine::Tween tweens[2];
    std::shared_ptr<engine::Material> materialCopy;
};

}  // namespace game
