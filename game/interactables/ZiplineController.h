#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/interactables/AbstractAnimatedPassController.h"

namespace engine {
class SplineFollower;
class SplinePath;
class TypeRegistry;
}  // namespace engine

namespace game {

// A cable the runner rides down. Its follower carries the anchor along the cable's path; the ride
// is over when the follower arrives at the end. The anchor is the follower's object unless
// another point is authored.
class ZiplineController : public AbstractAnimatedPassController {
  public:
    static void Register(engine::TypeRegistry& types);

    // Authored: the follower that moves the anchor along the cable.
    engine::Ref<engine::SplineFollower> splineController;

    std::string_view MoveName() const override { return "zipline"; }

    engine::SplineFollower* SplineController() const;
    // The cable's path, or nullptr.
    engine::SplinePath* Cable() const;
    // Moves the follower (and the anchor with it) to the point of the cable nearest to `world`.
    void WindTo(const engine::vec3& world);

    void Play() override;
    std::string MissingPart() const override;
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

  protected:
    void OnEnter(HumanPlayerController& player) override;

  private:
    void OnEndReached();

    engine::Event<>::Token endSubscription = 0;
};

}  // namespace game
