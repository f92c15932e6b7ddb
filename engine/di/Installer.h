#pragma once

namespace engine {

class Container;

// One binding step of a context: adds bindings to the container being built.
// A component that is an Installer, placed on a SceneContext's or
// ObjectContext's object, runs for that context in component order; a plain
// installer class builds sub-containers (FromSubContainer<I>()).
class Installer {
  public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace engine
