/*
 * Turns game events into sounds and music. Inject gathers the sources and must run before
 * OnCreate, which loads the libraries, sets the volumes and subscribes; a source that is still
 * null by then is passed over silently. Feedback, win screens and signals push their sounds
 * through callbacks, while the revive countdown is polled from Update. OnDestroy gives back the
 * tokens kept in the members and stops the music.
 */
#include "game/audio/GameSounds.h"

#include <cmath>

#include "engine/async/Timer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeRegistry.h"
#include "game/feedback/FeedbackController.h"
#include "game/feedback/FeedbackTypes.h"
#include "game/interactables/BonusSequenceView.h"
#include "game/screens/LevelWinScreenController.h"
#include "game/screens/ReviveScreenController.h"
#include "game/screens/WorldWinScreenController.h"
#include "game/shared/ContinueSignal.h"
#include "game/shared/DataModel.h"
#include "game/shared/LevelFinishedSignal.h"
#include "game/shared/PlaySignal.h"
#include "game/shared/RetrySignal.h"
#include "game/shared/SoundEffects.h"
#include "game/shared/SoundNames.h"
#include "game/shared/WorldStylingModel.h"
#include "game/widgets/AbstractCounterView.h"
#include "game/widgets/AbstractResponsiveButton.h"
#include "game/worlds/WorldController.h"

namespace game {

namespace {

// The pointer form of dynamic_cast gives null on a mismatch, where the reference form would throw.
template <typename T>
bool Is(const IFeedbackObject& invoker) {
    return dynamic_cast<const T*>(&invoker) != nullptr;
}

// The sound of a feedback request: by the event's id, or for the UI's shared id by who asks.
const char* SoundFor(const IFeedbackObject& invoker, int id) {
    // The invoker's type is tested before the id, so a responsive button sounds as Tap whatever id
    // it sends. An id without a case gives null, which OnFeedback treats as silence.
    if (Is<AbstractResponsiveButton>(invoker)) return SoundNames::Tap;
    if (Is<AbstractCounterView>(invoker)) return SoundNames::Coin;
    if (Is<BonusSequenceView>(invoker)) return SoundNames::GatePunch;
    switch (id) {
        case FeedbackTypes::Footstep:
            return SoundNames::Footstep;
        case FeedbackTypes::ComputerPlayerDies:
            return SoundNames::KnockOut;
        case FeedbackTypes::CurrencySpawn:
            return SoundNames::CoinSpawn;
        case FeedbackTypes::PunchChestSingle:
            return SoundNames::GatePunch;
        case FeedbackTypes::Revive:
            return SoundNames::Revive;
        case FeedbackTypes::Upgrade:
            return SoundNames::Upgrade;
        default:
            return nullptr;
    }
}

}  // namespace

void GameSounds::Inject(engine::Injector& injector) {
    dataModel = &injector.Resolve<DataModel>();
    signalBus = &injector.Resolve<engine::SignalBus>();
    feedbackController = injector.TryResolve<FeedbackController>();
    worldController = injector.TryResolve<WorldController>();
    // Screens that are not bound are left out, so OnCreate can subscribe to each entry without a
    // null check.
    if (auto* levelWin = injector.TryResolve<LevelWinScreenController>()) winScreens.emplace_back(levelWin);
    if (auto* worldWin = injector.TryResolve<WorldWinScreenController>()) winScreens.emplace_back(worldWin);
    reviveScreen = injector.TryResolve<ReviveScreenController>();
}

void GameSounds::OnCreate() {
    LoadLibraries();
    // Needed once up front: the subscriptions below report later changes, not the saved values.
    ApplyVolumes();
    if (dataModel) {
        // The value in the event is ignored, since ApplyVolumes reads both volumes from the model.
        musicVolumeSubscription = dataModel->MusicVolumeChange.Subscribe([this](float) { ApplyVolumes(); });
        effectsVolumeSubscription =
            dataModel->EffectsVolumeChange.Subscribe([this](float) { ApplyVolumes(); });
    }
    if (feedbackController) {
        feedbackSubscription = feedbackController->Requested.Subscribe(
            [this](const IFeedbackObject& invoker, engine::HapticType, int id) { OnFeedback(invoker, id); });
    }
    for (const auto& screen : winScreens) {
        // Tokens are stored in the order of winScreens, because OnDestroy pairs the two vectors by
        // index. The sound starts on showing; hiding is silent.
        winScreenSubscriptions.push_back(screen->PreToggle.Subscribe([](bool show, bool) {
            if (show) SoundEffects::Play(SoundNames::Win);
        }));
    }
    SubscribeSignals();
}

void GameSounds::Start() {
    PlayWorldMusic();
}

void GameSounds::Update() {
    TickCountdown();
}

void GameSounds::TickCountdown() {
    const engine::Timer* countdown = reviveScreen ? &reviveScreen->CountdownTimer() : nullptr;
    if (!countdown || !countdown->IsPlaying()) {
        // No running countdown yields a positive second equal to -1, so the next offer ticks on
        // its first update even if it starts from the same number as the last.
        countdownSecond = -1;
        return;
    }
    // Rounded up, so a 5 second timer gives 5 at the start, still 5 after 0.4 s (4.6 left) and 4
    // after 1.2 s (3.8 left). Each new number ticks once, however many frames it lasts, and 0 is
    // silent. A frame longer than a second skips a number instead of ticking twice.
    const int left = static_cast<int>(std::ceil(countdown->Duration() - countdown->CurrentTime()));
    if (left == countdownSecond) return;
    countdownSecond = left;
    if (left > 0) SoundEffects::Play(SoundNames::Countdown);
}

void GameSounds::OnDestroy() {
    if (dataModel) {
        dataModel->MusicVolumeChange.Unsubscribe(musicVolumeSubscription);
        dataModel->EffectsVolumeChange.Unsubscribe(effectsVolumeSubscription);
    }
    if (feedbackController) feedbackController->Requested.Unsubscribe(feedbackSubscription);
    for (size_t i = 0; i < winScreens.size() && i < winScreenSubscriptions.size(); ++i) {
        // A screen may be destroyed before this component; its Ref then tests false and there is
        // nothing to unsubscribe from.
        if (winScreens[i]) winScreens[i]->PreToggle.Unsubscribe(winScreenSubscriptions[i]);
    }
    if (engine::Audio* audio = engine::Audio::Current()) audio->StopMusic();
}

void GameSounds::LoadLibraries() const {
    engine::Audio* audio = engine::Audio::Current();
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!audio || !runtime) return;
    for (const char* path : {SoundsLibrary, MusicLibrary}) {
        // A fresh list for each path, so errors in the first library do not reject the second. A
        // library that fails is logged and skipped, and the game goes on without its sounds.
        engine::ContentErrors errors;
        auto library = runtime->Content().LoadAsset<engine::SoundLibrary>(path, errors);
        if (!errors.empty()) {
            engine::Log::Error(TypeName(),
                               std::string("playing without ") + path + ":\n" + engine::FormatErrors(errors));
            continue;
        }
        audio->AddLibrary(std::move(library));
    }
}

void GameSounds::ApplyVolumes() const {
    engine::Audio* audio = engine::Audio::Current();
    if (!audio || !dataModel) return;
    audio->SetVolume(engine::AudioBus::Music, dataModel->MusicVolume());
    audio->SetVolume(engine::AudioBus::Effects, dataModel->EffectsVolume());
}

void GameSounds::SubscribeSignals() {
    if (!signalBus) return;
    // Only a loss sounds here; a win gets its sound when a win screen shows.
    signalBus->Subscribe<LevelFinishedSignal>([](LevelFinishedSignal& signal) {
        if (!signal.Success()) SoundEffects::Play(SoundNames::Lose);
    });
    // A new level may be in the next world: its loop takes over as the level starts.
    signalBus->Subscribe<PlaySignal>([this] { PlayWorldMusic(); });
    signalBus->Subscribe<ContinueSignal>([this] { PlayWorldMusic(); });
    signalBus->Subscribe<RetrySignal>([this] { PlayWorldMusic(); });
}

void GameSounds::PlayWorldMusic() const {
    engine::Audio* audio = engine::Audio::Current();
    if (!audio || !worldController) return;
    // The world's title serves as the name of its music track, so changing a title also changes
    // which track is asked for.
    audio->PlayMusic(worldController->CurrentWorldStyle().title);
}

void GameSounds::OnFeedback(const IFeedbackObject& invoker, int id) const {
    if (const char* sound = SoundFor(invoker, id)) SoundEffects::Play(sound);
}

void GameSounds::Register(engine::TypeRegistry& types) {
    // No fields are registered: the component's dependencies come through Inject, and its library
    // paths are constants.
    types.Component<GameSounds>("GameSounds");
}

}  // namespace game
