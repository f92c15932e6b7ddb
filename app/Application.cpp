#include "app/Application.h"

#include <cstdio>
#include <cstdlib>

#include "app/HeadlessBackend.h"
#include "app/TypeRegistration.h"
#include "app/WindowBackend.h"
#include "engine/async/TweenRunner.h"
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
#include "game/flow/ProjectContext.h"
#include "game/publisher/sdk/KestrixSdk.h"

namespace app {

namespace {

void PrintErrors(const engine::ContentErrors& errors) {
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

Application::Application(CommandLine commandLine) : commandLine_(std::move(commandLine)) {}

Application::~Application() = default;

int Application::Run() {
    if (commandLine_.help) {
        std::printf("%s", CommandLine::Usage().c_str());
        return 0;
    }
    if (commandLine_.version) {
        std::printf("fistfall %s\n", FISTFALL_VERSION);
        return 0;
    }
    engine::Log::SetEnabled(commandLine_.log || commandLine_.validate);
    if (commandLine_.seed) engine::Random::Seed(*commandLine_.seed);

    runtime_ = std::make_unique<engine::Runtime>();
    tweens_ = std::make_unique<engine::TweenRunner>(*runtime_);
    RegisterAllTypes(runtime_->Types(), runtime_->Content());
    // The physics settings name the layers that scenes and prefabs refer to.
    engine::ContentErrors physicsErrors;
    const auto physicsSettings = engine::PhysicsSettings::Load(runtime_->Content(), physicsErrors);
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
    const auto dataDirectory = engine::DataDirectory::Resolve(commandLine_.dataDir);
    preferences_ = std::make_unique<engine::PreferencesStore>(dataDirectory);

    if (!StartServices() || !StartBackend()) return 1;
    sdk_ = std::make_unique<game::KestrixSdk>(*runtime_);
    sdk_->SetDataDirectory(dataDirectory);
    sdk_->SetCohort(commandLine_.cohort);
    // After the services: the debug options add their panel to the console.
    project_ = std::make_unique<game::ProjectContext>(
        *preferences_, game::ProjectContext::Options{dataDirectory, commandLine_.log, commandLine_.level});
    if (!StartFirstScene()) {
        Shutdown();
        return 1;
    }
    RunFrames();
    if (!runtime_->ContentFailures().empty()) {
        // Content broken mid-run ended it; no screenshot of a world that was not built as authored.
        PrintErrors(runtime_->ContentFailures());
        backend_->ShowProblems(engine::FormatErrors(runtime_->ContentFailures()));
        Shutdown();
        return 1;
    }
    const bool screenshotWritten = WriteScreenshot();
    Shutdown();
    return screenshotWritten ? 0 : 1;
}

bool Application::StartServices() {
    input_ = std::make_unique<engine::Input>();
    renderer_ = std::make_unique<engine::Renderer>();
    ui_ = std::make_unique<engine::UiSystem>();
    haptics_ = std::make_unique<engine::Haptics>();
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
        commandLine_.headless = true;
    }
    if (commandLine_.headless) {
        backend_ = std::make_unique<HeadlessBackend>();
        if (!commandLine_.screenshot.empty()) {
            // A headless screenshot still needs a GPU: draw into a hidden offscreen window.
            engine::WindowOptions options;
            options.hidden = true;
            options.allowOffscreen = true;
            std::string error;
            offscreen_ = engine::Window::Open(options, error);
            if (!offscreen_ || !renderer_->AttachGpu(error)) {
                std::fprintf(stderr, "fistfall: --screenshot needs OpenGL 3.3: %s\n", error.c_str());
                return false;
            }
        }
    } else {
        backend_ = std::make_unique<WindowBackend>();
    }
    return backend_->Start();
}

bool Application::WriteScreenshot() {
    if (commandLine_.screenshot.empty()) return true;
    std::string error;
    if (renderer_->CaptureFrame(commandLine_.screenshot, error)) return true;
    std::fprintf(stderr, "fistfall: could not write %s: %s\n", commandLine_.screenshot.c_str(),
                 error.c_str());
    return false;
}

int Application::Validate() {
    engine::ContentErrors errors;
    runtime_->Scenes().LoadBuildList(errors);
    auto& content = runtime_->Content();
    const auto all = content.ValidateAll();
    errors.insert(errors.end(), all.begin(), all.end());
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
    if (load->Failed()) {
        PrintErrors(load->Errors());
        return false;
    }
    return true;
}

void Application::RunFrames() {
    long frame = 1;
    while (!runtime_->QuitRequested() && backend_->PumpEvents()) {
        if (commandLine_.frames && frame >= *commandLine_.frames) break;
        runtime_->Loop().Frame(backend_->FrameDelta());
        backend_->Present();
        ++frame;
    }
}

void Application::Shutdown() {
    // The quit path: quit handlers save, then the preferences reach the disk.
    runtime_->Quit();
    if (preferences_) preferences_->Save();
    backend_->Stop();
    // Scenes go first, while every service their components use still exists.
    runtime_->Scenes().UnloadAll();
    sdk_.reset();
    backend_.reset();
    localization_.reset();
    console_.reset();
    haptics_.reset();
    ui_.reset();
    renderer_.reset();
    offscreen_.reset();
    input_.reset();
    tweens_.reset();
    physics_.reset();
    runtime_.reset();
    project_.reset();
}

}  // namespace app
