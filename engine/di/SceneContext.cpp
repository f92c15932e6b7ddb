/*
 * Gives a scene its container and has its components injected from it. Install reuses the context
 * found on a root object or creates one, then Build takes it through bindings, installers,
 * injection and eager objects. Failures on the way collect in errors_ and are logged together at
 * the end, while a subscription to SceneUnloaded shares ownership of the container.
 */
#include "engine/di/SceneContext.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/di/ResolveError.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

SceneContext::SceneContext() = default;

SceneContext::~SceneContext() = default;

// Looks at root objects only and takes the first match; a context deeper in the tree is not found,
// and Install would then create another.
SceneContext* SceneContext::Of(const Scene& scene) {
    for (GameObject* root : scene.RootObjects()) {
        if (auto* context = root->GetComponent<SceneContext>()) return context;
    }
    return nullptr;
}

SceneContext& SceneContext::Install(Scene& scene, Container* parent, const Bindings& extraBindings) {
    SceneContext* context = Of(scene);
    if (!context) context = &scene.CreateGameObject("Scene Context").AddComponent<SceneContext>();
    context->Build(scene, parent, extraBindings);
    return *context;
}

void SceneContext::Note(const std::string& message) {
    errors_.push_back(message);
}

void SceneContext::Build(Scene& scene, Container* parent, const Bindings& extraBindings) {
    container_ = std::make_shared<Container>(parent, &scene, scene.Name());
    errors_.clear();
    KeepUntilUnloaded(scene);
    Container& container = *container_;
    // Each step fails alone: its exception becomes an entry in errors_ and the next step still
    // runs. What a failing installer bound before it threw is not rolled back here.
    auto step = [this](auto&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            Note(e.what());
        }
    };
    if (extraBindings) step([&] { extraBindings(container); });
    for (Installer* installer : gameObject().GetComponents<Installer>()) {
        step([&] {
            if (parent) parent->InjectComponent(*dynamic_cast<Component*>(installer));
            installer->InstallBindings(container);
        });
    }
    // Injection waits until every installer has run, so a component can use bindings from any of
    // them.
    for (GameObject* root : scene.RootObjects()) container.InjectGameObject(*root, &errors_);
    step([&] { container.CreateEagerInstances(); });
    for (const auto& error : errors_) Log::Error("SceneContext", "scene '" + scene.Name() + "': " + error);
}

void SceneContext::KeepUntilUnloaded(Scene& scene) {
    // Components of the scene may use what the container made until the very
    // end of the unload, after this component itself is gone.
    struct Keeper {
        std::shared_ptr<Container> container;
        Event<Scene&>::Token token = 0;
    };
    SceneManager& scenes = Runtime::Current()->Scenes();
    auto keeper = std::make_shared<Keeper>();
    keeper->container = container_;
    Scene* watched = &scene;
    keeper->token = scenes.SceneUnloaded.Subscribe([keeper, watched, &scenes](Scene& unloaded) {
        if (&unloaded != watched) return;
        // Unsubscribing may destroy this lambda and its captures, so the local copy keeps the
        // Keeper alive for the reset.
        const auto self = keeper;
        scenes.SceneUnloaded.Unsubscribe(self->token);
        self->container.reset();
    });
}

}  // namespace engine
