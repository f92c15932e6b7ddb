#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/interactables/TriggerPlayerController.h"

namespace engine {
class Animator;
class BoxCollider;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class EdgeHangAnimatorRelay;

// A ledge the player grabs when he runs into its trigger volume: he hangs from the hang point,
// shuffles sideways along the box's local x and, pushing toward the wall long enough, climbs up.
// The climb itself is the ledge's own animation: its animator is moved to where the player hangs,
// its clip carries the climb point up and over the edge, and the clip's end event (through the
// relay on the animator's object) reports that the climb is over.
//
// The box's forward points into the wall, and every ledge faces along the level (world +z), so
// the world z of the hang point is the depth at which the player hangs.
class EdgeHangController : public TriggerPlayerController {
  public:
    static void Register(engine::TypeRegistry& types);

    // Authored: where the hands grip (its world height and depth are where the body is pulled).
    engine::Ref<engine::Transform> hangPoint;
    // Authored: the animated climb point, a child of the climb animator's object.
    engine::Ref<engine::Transform> point;
    // Authored: the ledge's climb animator (trigger "climb").
    engine::Ref<engine::Animator> animator;
    // Authored: the relay on the climb animator's object (found there when left empty).
    engine::Ref<EdgeHangAnimatorRelay> relay;
    // Authored: the ledge's extent (this object's box collider when left empty).
    engine::Ref<engine::BoxCollider> collider;

    // The climb animation has ended.
    engine::Event<> Finish;

    engine::Transform& HangPoint() const;
    engine::Transform& Point() const;
    engine::BoxCollider& Collider() const;
    // Whether every part the climb needs is there; a ledge that lacks one is reported when it is
    // created and never takes the player.
    bool IsComplete() const { return MissingPart().empty(); }

    // Moves the climb animator to `startPosition` (world) and starts the climb clip.
    void Play(const engine::vec3& startPosition);
    void OnFinish() { Finish(); }

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

  protected:
    void OnEnter(HumanPlayerController& player) override;
    void OnExit(HumanPlayerController& player) override;

  private:
    // What the ledge lacks, for the error line; empty when nothing.
    std::string MissingPart() const;

    engine::Event<>::Token relaySubscription = 0;
};

}  // namespace game
