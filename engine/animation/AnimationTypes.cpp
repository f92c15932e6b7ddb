/*
 * Publishes the animation components to the type registry and their asset loaders to the content
 * library. Each enum is registered ahead of the component whose field uses it, under the names
 * that stand for its values. Members bound with Property go through their getter and setter, while
 * those bound with Field are plain data members. The first function calls the second only when it
 * was handed the registry of the current runtime.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SplineFollower.h"
#include "engine/animation/SplinePath.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& types) {
    types.Enum<Animator::UpdateMode>(
        "AnimatorUpdateMode",
        {{"Normal", Animator::UpdateMode::Normal}, {"UnscaledTime", Animator::UpdateMode::UnscaledTime}});
    // The controller goes through SetController, so assigning it also resets the parameters and
    // enters the default state; a plain field would skip that.
    types.Component<Animator>("Animator")
        .Property("controller", &Animator::Controller, &Animator::SetController)
        .Field("speed", &Animator::speed)
        .Field("updateMode", &Animator::updateMode);

    types.Component<SplinePath>("SplinePath").Property("points", &SplinePath::Points, &SplinePath::SetPoints);

    types.Enum<SplineFollower::Direction>(
        "SplineDirection",
        {{"Forward", SplineFollower::Direction::Forward}, {"Backward", SplineFollower::Direction::Backward}});
    types.Enum<SplineFollower::WrapMode>("SplineWrapMode",
                                         {{"Clamp", SplineFollower::WrapMode::Clamp},
                                          {"Loop", SplineFollower::WrapMode::Loop},
                                          {"PingPong", SplineFollower::WrapMode::PingPong}});
    types.Component<SplineFollower>("SplineFollower")
        .Field("path", &SplineFollower::path)
        .Field("speed", &SplineFollower::speed)
        .Field("direction", &SplineFollower::direction)
        .Field("wrapMode", &SplineFollower::wrapMode)
        .Property("percent", &SplineFollower::Percent, &SplineFollower::SetPercent)
        .Field("playOnStart", &SplineFollower::playOnStart)
        .Field("applyRotation", &SplineFollower::applyRotation);

    // A registry that is not the current runtime's own, or one filled while no runtime exists,
    // gets the types alone and leaves the content library untouched.
    if (Runtime* runtime = Runtime::Current(); runtime && &runtime->Types() == &types) {
        RegisterAnimationAssets(runtime->Content());
    }
}

void RegisterAnimationAssets(ContentLibrary& content) {
    content.RegisterAssetLoader<AnimatorController>("animations", AnimatorController::Read);
    content.RegisterAssetLoader<AnimationClip>("animations/clips", AnimationClip::Read);
}

}  // namespace engine
