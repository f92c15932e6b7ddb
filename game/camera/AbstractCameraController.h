#pragma once

#include <string_view>

#include "engine/async/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/di/Injectable.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/camera/CameraSettings.h"
#include "game/camera/CameraShakes.h"
#include "game/camera/ShakeModel.h"

namespace engine {
class Injector;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

// The camera rig's shared half: the shake presets, the shake itself, handles
// on the view's post-processing effects and rays through the screen. The rig
// object carries this component; the camera that renders sits below it, so a
// rig that follows its target and a camera that shakes never fight over one
// transform. Subclasses decide how the rig moves.
class AbstractCameraController : public engine::Component, public engine::Injectable {
  public:
    using ShakeModel = game::ShakeModel;

    // The designer's test shake (TestShake), authored.
    float duration = 1.f;
    float strength = 0.2f;
    int vibrato = 20;
    int randomness = 90;
    bool fadeOut = true;

    // Collaborators from the container: the shake presets (required), the
    // camera and the view's post-processing volume (both optional; without a
    // bound camera the rig uses the first camera below it).
    void Inject(engine::Injector& injector) override;

    void OnCreate() override;

    // The camera that renders and shakes, or nullptr.
    engine::Camera* Camera() const { return camera.Get(); }
    // The effects of the view's post pass, or nullptr without a volume.
    engine::ChromaticAberration* ChromaticAberration() const;
    engine::Vignette* Vignette() const;

    // A preset shake: ends any running shake of the camera first (the camera
    // jumps back to rest), then shakes on scaled or unscaled time.
    engine::Tween Shake(CameraShakes cameraShake, bool scaledTime);
    virtual engine::Tween Shake(float shakeDuration, float shakeStrength, int shakeVibrato,
                                int shakeRandomness, bool shakeFadeOut, bool scaledTime);
    virtual engine::Tween Shake(const ShakeModel& shakeModel, bool scaledTime);

    // A ray from the camera through the first touch (the screen centre while
    // nothing touches), or through a screen point in pixels.
    engine::Ray GetRay() const;
    engine::Ray GetRay(engine::vec2 position) const;

    // The post-processing effect of type T (Vignette or ChromaticAberration).
    template <typename T>
    T* GetPostProcessSetting() const {
        engine::PostProcessVolume* volume = postProcessVolume.Get();
        return volume ? volume->GetSetting<T>() : nullptr;
    }

    // Debug button: restarts the authored test shake on scaled time.
    void TestShake();

    // Adds the authored test-shake fields to a concrete rig's registration.
    template <typename T>
    static void AddAuthoredFields(engine::TypeBuilder<T>& type) {
        type.Field("duration", static_cast<float T::*>(&AbstractCameraController::duration))
            .Field("strength", static_cast<float T::*>(&AbstractCameraController::strength))
            .Field("vibrato", static_cast<int T::*>(&AbstractCameraController::vibrato))
            .Field("randomness", static_cast<int T::*>(&AbstractCameraController::randomness))
            .Field("fadeOut", static_cast<bool T::*>(&AbstractCameraController::fadeOut));
    }

  protected:
    AbstractCameraController() = default;
    // Abstract: only a concrete rig (CameraController) is made; containers bind this type to it.
    ~AbstractCameraController() override = 0;

    engine::Ref<engine::Camera> camera;
    const CameraSettings* cameraSettings = nullptr;
    engine::Ref<engine::PostProcessVolume> postProcessVolume;
    engine::Tween shakeTest;
};

}  // namespace game
