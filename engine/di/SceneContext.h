#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Container;
class Scene;

// The context of one loaded scene. Its container is a child of the loader's
// container (none for the main scene); it receives the loader's extra bindings
// first, then the bindings of the Installer components on the SceneContext's
// own object, in order. Then every component of the scene is injected and the
// eager objects are made, all before the scene activates, so every OnCreate
// sees its collaborators. The container lives until the scene has unloaded.
//
// A scene authors its context as an object with a SceneContext and installer
// components; a scene without one gets an empty "Scene Context" object.
// Injection problems do not stop the load: each is logged, kept in Errors(),
// and the component stays uninjected.
class SceneContext : public Component {
  public:
    using Bindings = std::function<void(Container&)>;

    SceneContext();
    ~SceneContext() override;

    Container& GetContainer() const { return *container_; }
    bool IsInstalled() const { return container_ != nullptr; }
    const std::vector<std::string>& Errors() const { return errors_; }

    // Builds the context of a scene that is about to activate (SceneLoader
    // calls it from the load's beforeActivate hook).
    static SceneContext& Install(Scene& scene, Container* parent, const Bindings& extraBindings);
    // The installed context of a scene, or nullptr.
    static SceneContext* Of(const Scene& scene);

  private:
    void Build(Scene& scene, Container* parent, const Bindings& extraBindings);
    void Note(const std::string& message);
    void KeepUntilUnloaded(Scene& scene);

    std::shared_ptr<Container> container_;
    std::vector<std::string> errors_;
};

}  // namespace engine
