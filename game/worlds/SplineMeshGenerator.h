#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Mesh;
class SplinePath;
class TypeRegistry;
}  // namespace engine

namespace game {

// Level geometry laid along a path: a flat slab (a curb, a path, a river bank) of the authored
// width and thickness that follows the path on the same object, built into that object's mesh
// renderer. The slab's top is at the path; its sides and ends are closed.
class SplineMeshGenerator : public engine::Component {
  public:
    static void Register(engine::TypeRegistry& types);

    // Authored: the path to follow; the path on this object when empty.
    engine::Ref<engine::SplinePath> splinePath;
    float width = 2.f;
    float thickness = 0.2f;
    // Authored: the length of one straight piece of the slab; shorter follows curves closer.
    float segmentLength = 0.5f;

    // After every build, once the mesh renderer holds the new mesh.
    engine::Event<> Rebuilt;

    // Builds the slab again from the path as it is now (after its points changed).
    void Rebuild();
    std::shared_ptr<const engine::Mesh> BuiltMesh() const { return mesh_; }

    void Start() override;

  private:
    std::shared_ptr<const engine::Mesh> mesh_;
};

}  // namespace game
