#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/services/Haptics.h"

namespace engine {
class SignalBus;
class TypeRegistry;
}  // namespace engine

namespace game {

class DataModel;
class FeedbackController;
class IFeedbackObject;
class ReviveScreenController;
class ScreenController;
class WorldController;

// The main scene's sound: it hands the game's sound library to the engine, keeps the music and
// effects volumes on the player's saved values, plays the current world's music loop, and turns
// the game's feedback requests, the win screens, a lost level and the revive offer's countdown
// (a tick each second) into their sounds. Objects that
// make a sound at a moment of their own (shots, strikes, pick-ups) play it through SoundEffects.
class GameSounds : public engine::Component, public engine::Injectable {
  public:
    static constexpr const char* SoundsLibrary = "audio/Sounds";
    static constexpr const char* MusicLibrary = "audio/Music";

    // The player data, the signal bus, and (when bound) the feedback controller, the world
    // progress and the win screens.
    void Inject(engine::Injector& injector) override;
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Starts the current world's loop unless it already plays.
    void PlayWorldMusic() const;

    static void Register(engine::TypeRegistry& types);

  private:
    void LoadLibraries() const;
    void ApplyVolumes() const;
    void SubscribeSignals();
    void OnFeedback(const IFeedbackObject& invoker, int id) const;
    void TickCountdown();

    engine::Ref<DataModel> dataModel;
    engine::SignalBus* signalBus = nullptr;
    engine::Ref<FeedbackController> feedbackController;
    const WorldController* worldController = nullptr;
    std::vector<engine::Ref<ScreenController>> winScreens;
    engine::Ref<ReviveScreenController> reviveScreen;
    // Whole seconds left on the revive offer at the last tick; -1 while it does not run.
    int countdownSecond = -1;
    engine::Event<float>::Token musicVolumeSubscription = 0;
    engine::Event<float>::Token effectsVolumeSubscription = 0;
    engine::Event<const IFeedbackObject&, engine::HapticType, int>::Token feedbackSubscription = 0;
    std::vector<engine::Event<bool, bool>::Token> winScreenSubscriptions;
};

}  // namespace game
