#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderable.h"

namespace engine {

// Draws one of the primitive meshes with a material. Materials are shared by
// default: every renderer naming the same material asset draws with the same
// instance, so recolouring it recolours them all. GetMaterial() gives this
// renderer a copy of its own first (as soon as it is asked for), for per-object
// changes that must not spread.
class MeshRenderer : public Renderable {
  public:
    PrimitiveType mesh = PrimitiveType::Box;
    // One per sub-mesh; primitives have one, so the first is the one drawn.
    std::vector<std::shared_ptr<Material>> materials;
    // Ground and props that blob shadows may fall on.
    bool receiveShadows = true;

    // The generated mesh when one is set, else the primitive.
    std::shared_ptr<const Mesh> GetMesh() const { return customMesh_ ? customMesh_ : Mesh::Primitive(mesh); }
    void SetMesh(PrimitiveType type) {
        mesh = type;
        customMesh_.reset();
    }
    // Geometry built at run time (along a path, say); copies of this object start without it.
    void SetMesh(std::shared_ptr<const Mesh> generated) { customMesh_ = std::move(generated); }

    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) { materials = std::move(list); }
    // This renderer's own material, copied from the shared one on first use.
    Material& GetMaterial();

    std::optional<Bounds> WorldBounds() const override;
    RendererKind Kind() const override { return RendererKind::Mesh; }
    void Collect(RenderQueue& queue) override;

  private:
    // Where the mesh was last found in the world and whether the view of that frame saw it: a
    // renderer that did not move (most of a level) keeps both until its pose or the view changes.
    struct Placement {
        const Transform* transform = nullptr;
        const Mesh* mesh = nullptr;
        std::weak_ptr<const Mesh> alive;  // a freed mesh's address may come back for another
        uint64_t worldVersion = 0;
        uint64_t viewStamp = 0;
        Bounds bounds;
        bool visible = false;
    };

    const Material* ownedMaterial_ = nullptr;
    std::shared_ptr<const Mesh> customMesh_;
    Placement placed_;
};

}  // namespace engine
