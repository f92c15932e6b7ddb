/*
 * Shakes the rig's camera and casts rays through the screen, using collaborators taken from the
 * container. The shake overloads form a chain: a preset name is looked up to get a model, the
 * model is unpacked into plain numbers, and those start the tween on the camera's transform.
 * Missing pieces are logged and give an empty tween or ray, so callers need no check of their own
 * beforehand.
 */
#include "game/camera/AbstractCameraController.h"

#include <string>

#include "engine/async/TransformTweens.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

// A pure virtual destructor still needs a body, because the destructor of each derived class calls
// it.
AbstractCameraController::~AbstractCameraController() = default;

void AbstractCameraController::Inject(engine::Injector& injector) {
    camera = injector.TryResolve<engine::Camera>();
    cameraSettings = &injector.Resolve<CameraSettings>();
    postProcessVolume = injector.TryResolve<engine::PostProcessVolume>();
}

// Searches below the rig only when injection bound no camera, so Inject has to run first for a
// bound camera to take precedence.
void AbstractCameraController::OnCreate() {
    if (!camera) camera = gameObject().GetComponentInChildren<engine::Camera>(true);
    if (!camera) engine::Log::Error(TypeName(), "no camera bound and none below the rig: nothing will shake");
}

engine::ChromaticAberration* AbstractCameraController::ChromaticAberration() const {
    return GetPostProcessSetting<engine::ChromaticAberration>();
}

engine::Vignette* AbstractCameraController::Vignette() const {
    return GetPostProcessSetting<engine::Vignette>();
}

engine::Tween AbstractCameraController::Shake(CameraShakes cameraShake, bool scaledTime) {
    // Done before the preset lookup, so a running shake ends even when the new one is then
    // skipped. Starting from rest keeps the offset of a half-finished shake from becoming the new
    // resting position. The other overloads don't do this.
    if (camera) engine::Tween::KillAll(camera->transform(), true);
    const std::string name = engine::EnumNames<CameraShakes>::NameOf(cameraShake);
    if (!cameraSettings) {
        engine::Log::Error(TypeName(), "no CameraSettings were handed in; shake " + name + " skipped");
        return {};
    }
    const auto preset = cameraSettings->shakes.find(cameraShake);
    if (preset == cameraSettings->shakes.end()) {
        engine::Log::Error(TypeName(), "CameraSettings has no shake preset " + name);
        return {};
    }
    return Shake(preset->second, scaledTime);
}

// Goes through the virtual overload with plain numbers, so a subclass that overrides that one also
// changes preset and model shakes.
engine::Tween AbstractCameraController::Shake(const ShakeModel& shakeModel, bool scaledTime) {
    return Shake(shakeModel.duration, shakeModel.strength, shakeModel.vibrato, shakeModel.randomness,
                 shakeModel.fadeOut, scaledTime);
}

engine::Tween AbstractCameraController::Shake(float shakeDuration, float shakeStrength, int shakeVibrato,
                                              int shakeRandomness, bool shakeFadeOut, bool scaledTime) {
    if (!camera) {
        engine::Log::Error(TypeName(), "no camera to shake");
        return {};
    }
    engine::Tween shake = engine::TransformTweens::ShakePosition(
        camera->transform(), shakeDuration, shakeStrength, shakeVibrato, static_cast<float>(shakeRandomness),
        shakeFadeOut);
    // The tween takes the opposite flag: scaledTime false makes it run on unscaled time.
    shake.SetUnscaled(!scaledTime);
    return shake;
}

engine::Ray AbstractCameraController::GetRay() const {
    const engine::Input* input = engine::Input::Current();
    if (input && input->TouchCount() > 0) return GetRay(input->GetTouch(0).position);
    // Without a touch the ray goes through the middle of the view, (540, 960) on 1080 x 1920. The
    // default size only stands in when there is no camera, and the call below then logs the error.
    const engine::vec2 screen = camera ? camera->PixelSize() : engine::Input::kDefaultScreenSize;
    return GetRay(screen * 0.5f);
}

engine::Ray AbstractCameraController::GetRay(engine::vec2 position) const {
    if (!camera) {
        engine::Log::Error(TypeName(), "no camera to cast a ray from");
        return {};
    }
    return camera->ScreenPointToRay(position);
}

void AbstractCameraController::TestShake() {
    // The handle from the previous press is ended first, so repeated presses don't stack test
    // shakes on one transform.
    shakeTest.Kill();
    shakeTest = Shake(duration, strength, vibrato, randomness, fadeOut, true);
}

}  // namespace game
