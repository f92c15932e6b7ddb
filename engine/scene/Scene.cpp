/*
 * Creates objects inside a scene and holds its parentless ones in roots_, which owns them; an
 * object made under a parent is owned by that parent's transform instead. AssignScene rewrites the
 * scene pointer through a whole tree but moves no ownership.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Runtime.h"

namespace engine {

namespace {
int nextHandle = 1;
}

Scene::Scene(std::string name, std::string path, int buildIndex)
    : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex), handle_(nextHandle++) {}

Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *object;
    ref.scene_ = this;
    // A parent from another scene is ignored and the object becomes a root here.
    if (parent && parent->gameObject().GetScene() == this) {
        ref.transform().AttachToOwner(std::move(object), parent, -1);
    } else {
        roots_.push_back(std::move(object));
    }
    // Runs last, once the object has its scene and owner.
    if (Runtime* runtime = Runtime::Current()) runtime->RefreshActivation(ref);
    return ref;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& r : roots_) roots.push_back(r.get());
    return roots;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->Name() == name) return r.get();
    }
    return nullptr;
}

void Scene::AssignScene(GameObject& root, Scene* scene) {
    root.scene_ = scene;
    for (int i = 0; i < root.transform().ChildCount(); ++i) {
        AssignScene(root.transform().GetChild(i).gameObject(), scene);
    }
}

}  // namespace engine
