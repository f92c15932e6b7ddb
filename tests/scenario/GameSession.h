#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/animation/AnimationTypes.h"
#include "engine/async/AsyncTypes.h"
#include "engine/async/TweenRunner.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/BakeCache.h"
#include "engine/di/DiTypes.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/DebugConsole.h"
#include "engine/services/Haptics.h"
#include "engine/services/PreferencesStore.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/camera/CameraTypes.h"
#include "game/economy/LevelPlayStatisticsTypes.h"
#include "game/feedback/FeedbackContentTypes.h"
#include "game/flow/GameController.h"
#include "game/flow/ProjectContext.h"
#include "game/helpers/HelpersTypes.h"
#include "game/level/AbstractLevelManagementController.h"
#include "game/level/LevelController.h"
#include "game/publisher/PublisherTypes.h"
#include "game/publisher/sdk/KestrixSdk.h"
#include "game/screens/ScreenController.h"
#include "game/shared/DataModel.h"

namespace scenario {

// One run of the game as the application composes it, headless: the engine services, the
// publisher SDK stand-in, the player's preferences in `dataDirectory`, and the start-up scene
// loaded through the project context. Frames are stepped by hand at 1/60 s.
class GameSession {
  public:
    struct Options {
        bool keepLog = false;
        // Rewarded videos end at once (watched) and interstitials take no time.
        bool instantAdverts = true;
        // Another content folder (a changed copy of the shipped one); empty for the shipped one.
        std::filesystem::path contentRoot;
        // Start the run at this entry of the level list, as `--level` does.
        std::optional<int> startLevel;
    };

    explicit GameSession(const std::filesystem::path& dataDirectory, Options options);
    explicit GameSession(const std::filesystem::path& dataDirectory)
        : GameSession(dataDirectory, Options{}) {}
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    void Frame();
    void Frames(int count);
    // Steps frames until `done` holds; false when it did not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000);
    // Steps until the game flow is idle on a screen: the given one shown and not animating.
    bool RunUntilShown(const game::ScreenController& screen, int maxFrames = 2000);

    engine::Runtime& Runtime() { return runtime_; }
    // The session's renderer, for render tests that give it a GPU (tests/support/GpuWindow.h).
    engine::Renderer& Renderer() { return renderer_; }
    engine::PreferencesStore& Preferences() { return preferences_; }
    engine::Audio& Audio() { return audio_; }
    game::KestrixSdk& Sdk() { return sdk_; }
    game::ProjectContext& Project() { return *project_; }

    // What the running main scene holds (nullptr before it is up).
    game::GameController* Game() const;
    game::DataModel* Data() const;
    game::AbstractLevelManagementController* Levels() const;
    game::LevelController* CurrentLevel() const;
    template <typename T>
    T* Find() const {
        return const_cast<engine::Runtime&>(runtime_).Scenes().template FindObjectOfType<T>(true);
    }

    // What the preferences file holds right now: what a process killed at this moment leaves.
    std::string PreferencesOnDisk() const;

  private:
    // First, so that it outlasts the renderer, whose font is cached when it goes.
    engine::BakeCache::FolderScope bakeCache_;
    engine::Runtime runtime_;
    engine::TweenRunner tweens_{runtime_};
    std::unique_ptr<engine::PhysicsWorld> physics_;
    engine::Input input_;
    engine::Renderer renderer_;
    engine::UiSystem ui_;
    engine::Haptics haptics_;
    // Records every sound; no device is ever opened here.
    engine::Audio audio_;
    engine::DebugConsole console_;
    engine::Localization localization_;
    engine::PreferencesStore preferences_;
    game::KestrixSdk sdk_{runtime_};
    std::unique_ptr<game::ProjectContext> project_;
};

namespace detail {

inline void RegisterEverything(engine::Runtime& runtime) {
    auto& types = runtime.Types();
    engine::RegisterAsyncTypes(types);
    engine::RegisterDiTypes(types);
    engine::RegisterPhysicsTypes(types);
    engine::RegisterAnimationTypes(types);
    engine::RegisterRenderTypes(types);
    engine::RegisterRenderAssets(runtime.Content());
    engine::RegisterUiTypes(types);
    engine::RegisterHapticTypes(types);
    engine::RegisterAudioTypes(types);
    engine::RegisterAudioAssets(runtime.Content());
    game::RegisterHelpersTypes(types);
    game::RegisterCameraTypes(types);
    game::RegisterFeedbackContentTypes(types);
    game::RegisterPublisherTypes(types);
    game::RegisterLevelPlayStatisticsTypes(types);
    game::RegisterGameTypes(types);
}

}  // namespace detail

inline GameSession::GameSession(const std::filesystem::path& dataDirectory, Options options)
    : bakeCache_(dataDirectory / engine::BakeCache::kFolderName) {
    if (!options.contentRoot.empty()) runtime_.Content().SetRoot(options.contentRoot);
    detail::RegisterEverything(runtime_);
    engine::ContentErrors errors;
    physics_ =
        std::make_unique<engine::PhysicsWorld>(engine::PhysicsSettings::Load(runtime_.Content(), errors));
    localization_.Load(runtime_.Content(), engine::Localization::kDefaultTable, errors);
    if (!runtime_.Scenes().LoadBuildList(errors)) throw std::runtime_error(engine::FormatErrors(errors));
    preferences_.Open(dataDirectory);
    sdk_.SetDataDirectory(dataDirectory);
    if (options.instantAdverts) sdk_.SetAdvertSeconds(0.f, 0.f);
    project_ = std::make_unique<game::ProjectContext>(
        preferences_, game::ProjectContext::Options{dataDirectory, options.keepLog, options.startLevel});
    project_->LoadScene(0, engine::LoadSceneMode::Single);
}

inline GameSession::~GameSession() {
    runtime_.Quit();
    runtime_.Scenes().UnloadAll();
}

inline std::string GameSession::PreferencesOnDisk() const {
    std::ifstream in(preferences_.FilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void GameSession::Frame() {
    runtime_.Loop().Frame(1.0 / 60.0);
}

inline void GameSession::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

inline bool GameSession::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

inline bool GameSession::RunUntilShown(const game::ScreenController& screen, int maxFrames) {
    return RunUntil([&screen] { return screen.IsShowing() && !screen.IsAnimating(); }, maxFrames);
}

inline game::GameController* GameSession::Game() const {
    return Find<game::GameController>();
}

inline game::DataModel* GameSession::Data() const {
    return Find<game::DataModel>();
}

inline game::AbstractLevelManagementController* GameSession::Levels() const {
    return Find<game::AbstractLevelManagementController>();
}

inline game::LevelController* GameSession::CurrentLevel() const {
    auto* game = Game();
    return game ? game->CurrentLevel() : nullptr;
}

}  // namespace scenario
