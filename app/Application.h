#pragma once

#include <memory>
#include <optional>

#include "app/Backend.h"
#include "app/CommandLine.h"
#include "engine/core/BakeCache.h"

namespace engine {
class Audio;
class DebugConsole;
class Haptics;
class Input;
class Localization;
class PhysicsWorld;
class PreferencesStore;
class Renderer;
class Runtime;
class TweenRunner;
class UiSystem;
class Window;
}  // namespace engine

namespace game {
class AutoplayBot;
class KestrixSdk;
class ProjectContext;
}  // namespace game

namespace app {

// The composition of engine, game and backend for one run of the program:
// registers every content type, opens the player's preferences, loads the first
// scene and runs frames until the player, a signal or --frames ends the run.
class Application {
  public:
    explicit Application(CommandLine commandLine);
    ~Application();

    // The process exit code: 0 for a clean run, 1 for bad content or a screenshot that could not
    // be written, 2 for bad flags.
    int Run();

    // Run() in steps, for platforms that own the frame loop themselves (the browser calls one frame
    // per animation frame): Begin sets everything up and loads the first scene, or returns the exit
    // code of a run that ends before its first frame; Frame runs one frame and says whether the run
    // goes on; Finish ends the run and returns its exit code.
    std::optional<int> Begin();
    bool Frame();
    int Finish();

    engine::Runtime& GetRuntime() { return *runtime_; }

  private:
    int Validate();
    // The bot's flags against the content and the disk, before anything is written.
    bool CheckAutoplay();
    bool StartAutoplay();
    bool StartServices();
    bool StartBackend();
    bool OpenOffscreenGpu();
    bool StartFirstScene();
    // False (with the reason printed) when --screenshot was given and the file could not be written.
    bool WriteScreenshot();
    void Shutdown();

    CommandLine commandLine_;
    // The data directory's bake cache, kept until everything that bakes has gone.
    std::unique_ptr<engine::BakeCache::FolderScope> bakeCache_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::TweenRunner> tweens_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::Input> input_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::UiSystem> ui_;
    std::unique_ptr<engine::Haptics> haptics_;
    // Sound for every run; only the window backend gives it a device to be heard on.
    std::unique_ptr<engine::Audio> audio_;
    std::unique_ptr<engine::DebugConsole> console_;
    std::unique_ptr<engine::Localization> localization_;
#ifndef __EMSCRIPTEN__
    // Headless screenshots draw into a hidden offscreen window.
    std::unique_ptr<engine::Window> offscreen_;
#endif
    std::unique_ptr<engine::PreferencesStore> preferences_;
    // The publisher's services: adverts, consent, cohort and analytics.
    std::unique_ptr<game::KestrixSdk> sdk_;
    // The game's context above every scene; holds on to the preferences.
    std::unique_ptr<game::ProjectContext> project_;
    std::unique_ptr<Backend> backend_;
    // The autoplay bot, when it plays.
    std::unique_ptr<game::AutoplayBot> bot_;
    long frame_ = 0;
};

}  // namespace app
