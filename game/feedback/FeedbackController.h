#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/services/Haptics.h"
#include "game/camera/CameraShakes.h"
#include "game/camera/ShakeModel.h"
#include "game/feedback/IFeedbackObject.h"

namespace engine {
class Container;
class Injector;
class TypeRegistry;
}  // namespace engine

namespace game {

class AbstractCameraController;
class IFeedbackFilter;

// The one place game events ask for a haptic pulse and, for some, a camera
// shake. Each request names who raises it (only IFeedbackObject carriers may)
// and the event's FeedbackTypes id; the bound platform filter decides by id.
// The player's vibration setting silences the pulses but not the shakes.
//
//   feedback.Feedback(this, engine::HapticType::HeavyImpact, FeedbackTypes::PlayerDie);
//   feedback.Feedback(this, engine::HapticType::MediumImpact, CameraShakes::Light, true,
//   FeedbackTypes::Revive);
class FeedbackController : public engine::Component, public engine::Injectable {
  public:
    // The container (to find the current camera rig) and the optional filter.
    void Inject(engine::Injector& injector) override;

    // Every request for a pulse from a marked invoker, before the filter and the vibration
    // setting decide: the game's sounds follow the same events (invoker, pulse kind, id).
    engine::Event<const IFeedbackObject&, engine::HapticType, int> Requested;

    bool IsHapticEnabled() const { return isHapticEnabled; }
    void SetIsHapticEnabled(bool enabled) { isHapticEnabled = enabled; }

    // The camera rig bound in the container at this moment, or nullptr.
    AbstractCameraController* CameraController() const;

    // A haptic pulse.
    template <typename T>
    void Feedback(const T* invoker, engine::HapticType hapticType, int id) {
        Haptic(IFeedbackObject::Of(invoker), hapticType, id);
    }
    // A camera shake (played whatever the vibration setting).
    template <typename T>
    void Feedback(const T* invoker, CameraShakes cameraShake, bool scaledTime, int id) {
        PresetShake(IFeedbackObject::Of(invoker), cameraShake, scaledTime, id);
    }
    // A pulse (if vibration is on) and a preset shake.
    template <typename T>
    void Feedback(const T* invoker, engine::HapticType hapticType, CameraShakes cameraShake, bool scaledTime,
                  int id) {
        const IFeedbackObject* object = IFeedbackObject::Of(invoker);
        Announce(object, hapticType, id);
        if (!ShouldApplyTo(object, id)) return;
        PlayHaptic(hapticType);
        ShakeCamera(cameraShake, scaledTime);
    }
    // A pulse (if vibration is on) and a shake described in full.
    template <typename T>
    void Feedback(const T* invoker, engine::HapticType hapticType, const ShakeModel& shake, bool scaledTime,
                  int id) {
        const IFeedbackObject* object = IFeedbackObject::Of(invoker);
        Announce(object, hapticType, id);
        if (!ShouldApplyTo(object, id)) return;
        PlayHaptic(hapticType);
        ShakeCamera(shake, scaledTime);
    }

    // False for an invoker without the marker; otherwise the filter's answer,
    // or true when no filter is bound.
    template <typename T>
    bool ShouldApply(const T* invoker, int id) const {
        return ShouldApplyTo(IFeedbackObject::Of(invoker), id);
    }

    static void Register(engine::TypeRegistry& types);

  private:
    bool ShouldApplyTo(const IFeedbackObject* invoker, int id) const;
    void Announce(const IFeedbackObject* invoker, engine::HapticType hapticType, int id);
    void Haptic(const IFeedbackObject* invoker, engine::HapticType hapticType, int id);
    void PresetShake(const IFeedbackObject* invoker, CameraShakes cameraShake, bool scaledTime, int id);
    void PlayHaptic(engine::HapticType hapticType) const;
    void ShakeCamera(CameraShakes cameraShake, bool scaledTime) const;
    void ShakeCamera(const ShakeModel& shake, bool scaledTime) const;

    bool isHapticEnabled = true;
    engine::Container* diContainer = nullptr;
    const IFeedbackFilter* feedbackFilter = nullptr;
};

}  // namespace game
