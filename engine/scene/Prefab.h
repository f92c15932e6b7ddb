#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

// A loaded prefab: the template tree that Instantiate copies. Templates live in
// the content library's template scene, which never runs.
class Prefab {
  public:
    Prefab() = default;
    Prefab(std::string path, GameObject* root) : path_(std::move(path)), root_(root) {}

    const std::string& Path() const { return path_; }
    GameObject* Root() const { return root_.Get(); }
    explicit operator bool() const { return Root() != nullptr; }

  private:
    std::string path_;
    Ref<GameObject> root_;
};

}  // namespace engine
