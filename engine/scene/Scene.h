#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

// A set of object trees that load and unload together. Roots keep their order;
// objects of a scene that is not loaded (prefab templates, a scene still being
// built) get no lifecycle calls.
class Scene {
  public:
    Scene(std::string name, std::string path, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }
    int Handle() const { return handle_; }

    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    std::vector<GameObject*> RootObjects() const;
    int RootCount() const { return static_cast<int>(roots_.size()); }
    // Root object by name, or nullptr.
    GameObject* FindRoot(std::string_view name) const;

    // Moves an object tree (and all its descendants) to `scene`.
    static void AssignScene(GameObject& root, Scene* scene);

  private:
    friend class Transform;
    friend class Runtime;
    friend class SceneManager;

    std::string name_;
    std::string path_;
    int buildIndex_;
    int handle_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
