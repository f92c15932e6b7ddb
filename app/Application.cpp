/*
 * Takes one run of the program from parsed flags to an exit code. Begin builds the engine, game
 * and backend objects and loads the first scene, Frame repeats until something ends the run, and
 * Finish settles the exit code and tears everything down. Set-up follows the dependencies: the
 * runtime and its types come first, then the services, the backend and the project context. When
 * Begin returns a value the run is already over, and neither Frame nor Finish may follow, because
 * both dereference objects that may not exist.
 */
#include "app/Application.h"

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "app/HeadlessBackend.h"
#include "app/TypeRegistration.h"
#ifdef __EMSCRIPTEN__
#include "app/WebBackend.h"
#else
#include "app/WindowBackend.h"
#endif
#include "engine/async/TweenRunner.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/DebugConsole.h"
#include "engine/services/Haptics.h"
#include "engine/services/PreferencesStore.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSystem.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/flow/ProjectContext.h"
#include "game/level/LevelContentValidator.h"
#include "game/publisher/sdk/KestrixSdk.h"

namespace app {

namespace {

void PrintErrors(const engine::ContentErrors& errors) {
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
}

// How many levels the play order has, as authored.
int LevelCount(engine::ContentLibrary& content) {
    // Errors gathered here are dropped: settings that cannot be read, lack the key or hold
    // something other than an array count as 0 levels.
    engine::ContentErrors errors;
    const auto settings = content.ReadJson("settings/LevelManagementSettings", errors);
    if (!settings || !settings->contains("orderedLevels") || !(*settings)["orderedLevels"].is_array())
        return 0;
    return static_cast<int>((*settings)["orderedLevels"].size());
}

#ifdef __EMSCRIPTEN__
// The browser's page is the display.
using DisplayBackend = WebBackend;

bool HasDisplay() {
    return true;
}
#else
using DisplayBackend = WindowBackend;

bool HasDisplay() {
    // Either display server is enough. A variable that is set but empty counts as absent.
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}
#endif

}  // namespace

Application::Application(CommandLine commandLine) : commandLine_(std::move(commandLine)) {}

// Defaulted here rather than in the header, because destroying the unique_ptr members needs the
// complete types that only this file includes.
Application::~Application() = default;

int Application::Run() {
    // The test is on the optional, not on the number in it: --help yields 0 and still ends the run
    // here.
    if (const auto exitCode = Begin()) return *exitCode;
    while (Frame()) {
    }
    return Finish();
}

std::optional<int> Application::Begin() {
    if (commandLine_.help) {
        std::printf("%s", CommandLine::Usage().c_str());
        return 0;
    }
    if (commandLine_.version) {
        std::printf("fistfall %s\n", FISTFALL_VERSION);
        return 0;
    }
    // Validation turns the log on even without --log.
    engine::Log::SetEnabled(commandLine_.log || commandLine_.validate);
    // Seeded before the runtime or a scene exists, so that numbers drawn during set-up already
    // come from the seeded sequence.
    if (commandLine_.seed) engine::Random::Seed(*commandLine_.seed);

    runtime_ = std::make_unique<engine::Runtime>();
    tweens_ = std::make_unique<engine::TweenRunner>(*runtime_);
    RegisterAllTypes(runtime_->Types(), runtime_->Content());
    // The physics settings name the layers that scenes and prefabs refer to.
    engine::ContentErrors physicsErrors;
    const auto physicsSettings = engine::PhysicsSettings::Load(runtime_->Content(), physicsErrors);
    // Validation ends the run before the data directory is resolved or a backend started, so it
    // needs no display.
    if (commandLine_.validate) return Validate();
    if (!physicsErrors.empty()) {
        PrintErrors(physicsErrors);
        return 1;
    }
    physics_ = std::make_unique<engine::PhysicsWorld>(physicsSettings);

    engine::ContentErrors errors;
    if (!runtime_->Scenes().LoadBuildList(errors)) {
        PrintErrors(errors);
        return 1;
    }
    if (commandLine_.autoplay && !CheckAutoplay()) return 2;
    auto dataDirectory = engine::DataDirectory::Resolve(commandLine_.dataDir);
    // The bot keeps its own progress, so a run of it leaves the player's own game where it was.
    if (commandLine_.autoplay && commandLine_.dataDir.empty()) dataDirectory /= "autoplay";
    bakeCache_ =
        std::make_unique<engine::BakeCache::FolderScope>(dataDirectory / engine::BakeCache::kFolderName);
    preferences_ = std::make_unique<engine::PreferencesStore>(dataDirectory);

    // The order matters: the backend attaches the GPU to the renderer that StartServices creates,
    // and || skips the backend when the services fail.
    if (!StartServices() || !StartBackend()) return 1;
    sdk_ = std::make_unique<game::KestrixSdk>(*runtime_);
    sdk_->SetDataDirectory(dataDirectory);
    sdk_->SetCohort(commandLine_.cohort);
    // After the services: the debug options add their panel to the console.
    const std::optional<int> startLevel =
        commandLine_.autoplay ? std::optional<int>(commandLine_.autoplayOptions.levels.First())
                              : commandLine_.level;
    // startLevel comes from a single source, since Parse refuses --level together with --autoplay.
    // Without either flag it is empty.
    project_ = std::make_unique<game::ProjectContext>(
        *preferences_, game::ProjectContext::Options{dataDirectory, commandLine_.log, startLevel});
    // The backend is running by now, so a failure from here on goes through Shutdown, which runs
    // the quit path and stops it, instead of simply returning.
    if (commandLine_.autoplay && !StartAutoplay()) {
        Shutdown();
        return 2;
    }
    if (!StartFirstScene()) {
        Shutdown();
        return 1;
    }
    // StartFirstScene has already run one frame of the loop. With --frames 3, Frame therefore runs
    // at counts 1 and 2 and stops at 3, three frames in all; --frames 1 stops at the first call.
    frame_ = 1;
    return std::nullopt;
}

bool Application::Frame() {
    // Each check that ends the run comes before the loop advances, so a false result means that no
    // further frame was simulated or presented.
    if (runtime_->QuitRequested() || !backend_->PumpEvents()) return false;
    if (commandLine_.frames && frame_ >= *commandLine_.frames) return false;
    if (bot_) {
        // The bot acts before the loop so that its input belongs to this frame. Finished is asked
        // afterwards, because the bot may reach its end in that very call.
        bot_->BeforeFrame();
        if (bot_->Finished()) return false;
    }
    runtime_->Loop().Frame(backend_->FrameDelta());
    backend_->Present();
    ++frame_;
    return true;
}

int Application::Finish() {
    if (!runtime_->ContentFailures().empty()) {
        // Content broken mid-run ended it; no screenshot of a world that was not built as authored.
        PrintErrors(runtime_->ContentFailures());
        backend_->ShowProblems(engine::FormatErrors(runtime_->ContentFailures()));
        Shutdown();
        return 1;
    }
    // Both the capture and the bot's conclusion need objects that Shutdown destroys, so they come
    // first. The bot concludes even when the screenshot failed, but the failure then decides the
    // exit code.
    const bool screenshotWritten = WriteScreenshot();
    const int status = bot_ ? bot_->Conclude() : 0;
    Shutdown();
    if (!screenshotWritten) return 1;
    return status;
}

bool Application::CheckAutoplay() {
    std::string error;
    const auto& options = commandLine_.autoplayOptions;
    // The report file is tried only once the level range fits, so error holds the message of the
    // first check that failed. An empty path means no report and passes.
    const bool fits =
        options.levels.FitsList(LevelCount(runtime_->Content()), error) &&
        (options.reportPath.empty() || game::AutoplayReport::CanWrite(options.reportPath, error));
    if (!fits) std::fprintf(stderr, "fistfall: %s\n", error.c_str());
    return fits;
}

bool Application::StartAutoplay() {
    // Dereferences input_ and project_, so it may run only after StartServices and after the
    // project context is made.
    bot_ = std::make_unique<game::AutoplayBot>(
        game::AutoplayBot::Services{*runtime_, *input_, project_->GetDebugOptions(), sdk_.get()},
        commandLine_.autoplayOptions, LevelCount(runtime_->Content()));
    std::string error;
    if (bot_->Open(error)) return true;
    std::fprintf(stderr, "fistfall: %s\n", error.c_str());
    return false;
}

bool Application::StartServices() {
    // The web backend finds the renderer, input, haptics and audio through their Current()
    // accessors, so they are created before a backend starts. Only loading the localization table
    // can fail here.
    input_ = std::make_unique<engine::Input>();
    renderer_ = std::make_unique<engine::Renderer>();
    ui_ = std::make_unique<engine::UiSystem>();
    haptics_ = std::make_unique<engine::Haptics>();
    audio_ = std::make_unique<engine::Audio>();
    console_ = std::make_unique<engine::DebugConsole>();
    localization_ = std::make_unique<engine::Localization>();
    engine::ContentErrors errors;
    if (!localization_->Load(runtime_->Content(), engine::Localization::kDefaultTable, errors)) {
        PrintErrors(errors);
        return false;
    }
    return true;
}

bool Application::StartBackend() {
    if (!commandLine_.headless && !HasDisplay()) {
        std::fprintf(stderr, "No display found: running headless.\n");
        // Changing the flag itself sends the run through the headless branch below, including its
        // GPU set-up for --screenshot.
        commandLine_.headless = true;
    }
    if (commandLine_.headless) {
        backend_ = std::make_unique<HeadlessBackend>();
        // A headless run attaches a GPU only when it has a screenshot to write.
        if (!commandLine_.screenshot.empty() && !OpenOffscreenGpu()) return false;
    } else {
        backend_ = std::make_unique<DisplayBackend>();
    }
    return backend_->Start();
}

#ifdef __EMSCRIPTEN__
bool Application::OpenOffscreenGpu() {
    std::fprintf(stderr, "fistfall: --screenshot draws headless on the desktop only\n");
    return false;
}
#else
// A headless screenshot still needs a GPU: draw into a hidden offscreen window.
bool Application::OpenOffscreenGpu() {
    engine::WindowOptions options;
    options.hidden = true;
    options.allowOffscreen = true;
    std::string error;
    offscreen_ = engine::Window::Open(options, error);
    // Both steps report into the same string and && stops at the first failure, so the message
    // below belongs to the step that failed.
    if (offscreen_ && renderer_->AttachGpu(error)) return true;
    std::fprintf(stderr, "fistfall: --screenshot needs OpenGL 3.3: %s\n", error.c_str());
    return false;
}
#endif

bool Application::WriteScreenshot() {
    // No screenshot asked for counts as success, so Finish can call this unconditionally.
    if (commandLine_.screenshot.empty()) return true;
    std::string error;
    if (renderer_->CaptureFrame(commandLine_.screenshot, error)) return true;
    std::fprintf(stderr, "fistfall: could not write %s: %s\n", commandLine_.screenshot.c_str(),
                 error.c_str());
    return false;
}

int Application::Validate() {
    engine::ContentErrors errors;
    // The result is ignored on purpose: problems collect in errors and checking goes on, so that
    // one run reports them all. They are printed to stdout, as the output that was asked for.
    runtime_->Scenes().LoadBuildList(errors);
    auto& content = runtime_->Content();
    const auto all = content.ValidateAll();
    errors.insert(errors.end(), all.begin(), all.end());
    // Beyond loading: every level of the play order can be played and won.
    const auto levels =
        game::LevelContentValidator(content).ValidateLevelList("settings/LevelManagementSettings.json");
    errors.insert(errors.end(), levels.begin(), levels.end());
    for (const auto& e : errors) std::printf("%s\n", e.ToString().c_str());
    if (!errors.empty()) {
        std::printf("%zu content problem%s found in %s\n", errors.size(), errors.size() == 1 ? "" : "s",
                    content.Root().string().c_str());
        return 1;
    }
    std::printf("content OK: %s\n", content.Root().string().c_str());
    return 0;
}

bool Application::StartFirstScene() {
    // Scenes load as children of the project context, so the game finds the player's preferences.
    auto load = commandLine_.scene.empty()
                    ? project_->LoadScene(0, engine::LoadSceneMode::Single)
                    : engine::SceneLoader(&project_->GetContainer())
                          .LoadSceneAsync(commandLine_.scene, engine::LoadSceneMode::Single);
    // The load completes at the start of the first frame.
    runtime_->Loop().Frame(backend_->FrameDelta());
    // The scene's own errors are among the run's content failures, with those of the settings its
    // set-up read.
    if (!runtime_->ContentFailures().empty()) {
        PrintErrors(runtime_->ContentFailures());
        backend_->ShowProblems(engine::FormatErrors(runtime_->ContentFailures()));
        return false;
    }
    // Catches a load that failed without leaving a content failure on the runtime.
    if (load->Failed()) {
        PrintErrors(load->Errors());
        return false;
    }
    return true;
}

// Dereferences runtime_ and backend_ without a check, so it may be called only after StartBackend
// has succeeded, and only once. The explicit resets replace the reverse declaration order that the
// destructor would use.
void Application::Shutdown() {
    // The quit path: quit handlers save, then the preferences reach the disk.
    runtime_->Quit();
    if (preferences_) preferences_->Save();
    // Stopped while the renderer, haptics and audio still exist, because a backend may have to
    // detach itself from them.
    backend_->Stop();
    // Scenes go first, while every service their components use still exists.
    runtime_->Scenes().UnloadAll();
    bot_.reset();
    sdk_.reset();
    backend_.reset();
    localization_.reset();
    console_.reset();
    haptics_.reset();
    audio_.reset();
    ui_.reset();
    renderer_.reset();
#ifndef __EMSCRIPTEN__
    // The hidden window outlives the renderer that draws into it.
    offscreen_.reset();
#endif
    input_.reset();
    tweens_.reset();
    physics_.reset();
    runtime_.reset();
    // preferences_ and bakeCache_ are left to the destructor: the project context holds on to the
    // preferences, and the bake cache, declared earliest of the engine objects, goes last.
    project_.reset();
}

}  // namespace app
