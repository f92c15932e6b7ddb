/*
 * Moves the camera's transform after a followed one: the goal is the target's position plus an
 * offset, each axis is damped towards it, and the result is written together with a fixed angle.
 * The three velocities carry the damping from frame to frame.
 */
#include "game/camera/CameraController.h"

#include "engine/core/Time.h"
#include "engine/di/Injector.h"
#include "engine/scene/TypeRegistry.h"
#include "game/shared/Settings.h"

namespace game {

void CameraController::Inject(engine::Injector& injector) {
    AbstractCameraController::Inject(injector);
    settings = &injector.Resolve<Settings>();
}

void CameraController::SetTarget(engine::Transform* value) {
    target = value;
    // Speed built up while chasing the old target would otherwise carry over into the first frames
    // of the new one.
    velocityX = 0.f;
    velocityY = 0.f;
    velocityZ = 0.f;
}

engine::vec3 CameraController::GetTargetPosition(const engine::vec3& targetPosition) const {
    return settings ? targetPosition + settings->cameraOffset : targetPosition;
}

void CameraController::LateUpdate() {
    const engine::Transform* followed = target.Get();
    if (!followed || !settings) return;
    const engine::vec3 goal = GetTargetPosition(followed->Position());
    const engine::vec3 from = transform().Position();
    const float dt = engine::Time::DeltaTime();
    // Each axis is damped on its own, with its own velocity, because z uses a different smooth
    // time from x and y.
    const engine::vec3 to{
        engine::SmoothDamp(from.x, goal.x, velocityX, settings->cameraSmoothTime, dt),
        engine::SmoothDamp(from.y, goal.y, velocityY, settings->cameraSmoothTime, dt),
        engine::SmoothDamp(from.z, goal.z, velocityZ, settings->cameraSmoothTimeForward, dt)};
    transform().SetPositionAndRotation(to, engine::EulerToQuat(settings->cameraAngle));
}

void CameraController::Register(engine::TypeRegistry& types) {
    auto type = types.Component<CameraController>("CameraController");
    AddAuthoredFields(type);
}

}  // namespace game
