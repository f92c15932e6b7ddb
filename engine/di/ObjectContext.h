#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace engine {

class Container;

// A context of its own for one object tree (a character, a screen): when the
// tree is injected, this object's Installer components (injected from the
// outer container first) fill a child container, and the tree below is
// injected from it, so it sees its own bindings first and the outer ones
// through the parent.
class ObjectContext : public Component {
  public:
    ObjectContext();
    ~ObjectContext() override;

    // The child container; nullptr until the tree was injected.
    Container* GetContainer() const { return container_.get(); }

    // Builds the child container of `parent` and runs the installers; called by
    // the injecting container.
    Container& Install(Container& parent);

  private:
    std::unique_ptr<Container> container_;
};

}  // namespace engine
