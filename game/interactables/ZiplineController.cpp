/*
 * Runs a ride on a spline follower instead of an animator clip. Entering the volume asks the
 * player to start the zipline state; WindTo() sets the follower to a place on the cable, Play()
 * starts it, and its EndReached event stops it and calls OnFinish(). Start() and OnDestroy() pair
 * the subscription to that event.
 */
#include "game/interactables/ZiplineController.h"

#include "engine/animation/SplineFollower.h"
#include "engine/animation/SplinePath.h"
#include "engine/physics/ColliderRelay.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/player/HumanPlayerController.h"

namespace game {

engine::SplineFollower* ZiplineController::SplineController() const {
    return splineController.Get();
}

engine::SplinePath* ZiplineController::Cable() const {
    return splineController ? splineController->path.Get() : nullptr;
}

void ZiplineController::WindTo(const engine::vec3& world) {
    engine::SplinePath* cable = Cable();
    if (!cable) return;
    // Project() turns the world position into a place along the path, which the follower takes as
    // its percent. Cable() being non-null already proves that the follower exists.
    splineController->SetPercent(cable->Project(world));
}

void ZiplineController::Play() {
    if (splineController) splineController->Play();
}

std::string ZiplineController::MissingPart() const {
    if (!splineController) return "'splineController' (a SplineFollower)";
    engine::SplinePath* cable = Cable();
    // Both tests are needed: two points at the same spot pass the count but give a cable of length
    // 0, with nothing to ride along.
    if (!cable || cable->PointCount() < 2 || cable->Length() <= 0.f) {
        return "cable path of some length for its follower";
    }
    return AbstractAnimatedPassController::MissingPart();
}

void ZiplineController::OnCreate() {
    // The anchor defaults to the follower's transform, which moves with the ride. It is set before
    // the base OnCreate() so that code there finds it filled.
    if (!point && splineController) point = &splineController->transform();
    AbstractAnimatedPassController::OnCreate();
}

void ZiplineController::Start() {
    if (!splineController) return;
    endSubscription = splineController->EndReached.Subscribe([this] { OnEndReached(); });
}

void ZiplineController::OnDestroy() {
    if (splineController && endSubscription != 0) splineController->EndReached.Unsubscribe(endSubscription);
    endSubscription = 0;
    AbstractAnimatedPassController::OnDestroy();
}

void ZiplineController::OnEnter(HumanPlayerController& player) {
    player.TryStartZiplineState(*this);
}

void ZiplineController::OnEndReached() {
    // The follower is stopped before OnFinish(), so whatever reacts to the finish finds it at
    // rest.
    splineController->Stop();
    OnFinish();
}

void ZiplineController::Register(engine::TypeRegistry& types) {
    types.Component<ZiplineController>("ZiplineController")
        .Field("colliderRelay", &ZiplineController::colliderRelay)
        .Field("point", &ZiplineController::point)
        .Field("splineController", &ZiplineController::splineController);
}

}  // namespace game
