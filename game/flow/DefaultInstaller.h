#pragma once

#include "engine/core/Event.h"
#include "engine/di/Injectable.h"
#include "engine/di/Installer.h"
#include "engine/scene/Component.h"

namespace engine {
class PromiseCore;
}

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The main scene's composition root: the process-wide switches (frame pacing, the log, the report
// of failed promises), the signal bus and its main-scene signals, and every long-lived object of
// the main scene, bound in the order the rest of the game relies on. The eager ones (the game
// flow, the level manager, feedback, the player data) are made once all installers have run, so
// the player data and the level counters are loaded before any first frame.
class DefaultInstaller : public engine::Component, public engine::Installer, public engine::Injectable {
  public:
    static void Register(engine::TypeRegistry& types);

    // The scene object under which some shared controllers are made, to keep the scene tidy.
    static constexpr const char* DefaultControllersGroup = "Default Controllers";
    static constexpr int kTargetFrameRate = 60;

    void Inject(engine::Injector& injector) override;
    void InstallBindings(engine::Container& container) override;
    void OnDestroy() override;

  private:
    void ReportUnhandledRejections();
    static void BindServices(engine::Container& container);
    static void BindControllers(engine::Container& container);
    static void DeclareSignals(engine::Container& container);
    static void BindDataModel(engine::Container& container);

    bool keepLog = false;
    engine::Event<const engine::PromiseCore&, const std::exception_ptr&>::Token rejectionSubscription = 0;
};

}  // namespace game
