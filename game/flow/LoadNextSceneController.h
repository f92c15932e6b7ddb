#pragma once

#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Task.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class ProjectContext;

// The start-up scene's hand-over: brings in the main scene (build index 1) beside it, makes it the
// active scene, then removes itself. The rest of the start-up scene stays loaded.
class LoadNextSceneController : public engine::Component, public engine::Injectable {
  public:
    static void Register(engine::TypeRegistry& types);

    static constexpr int kMainSceneBuildIndex = 1;
    static constexpr const char* kMainSceneName = "Main Scene";

    void Inject(engine::Injector& injector) override;
    void Start() override;

  private:
    engine::Task HandOver();

    ProjectContext* projectContext = nullptr;
};

}  // namespace game
