/*
 * Offers the object's mesh renderer for combining, with one entry for each material slot; the
 * entries share the renderer and differ in sub-mesh index.
 */
#include "game/worlds/DefaultCombinableMesh.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

std::vector<CombinableMeshModel> DefaultCombinableMesh::CombinableMeshes() const {
    std::vector<CombinableMeshModel> meshes;
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) return meshes;
    const auto& materials = renderer->SharedMaterials();
    for (size_t i = 0; i < materials.size(); ++i) {
        CombinableMeshModel model;
        // The numeric id separates materials of the same name, as in "Rock#7" and "Rock#12". Empty
        // slots are listed too, all under "none".
        model.SetId(materials[i] ? materials[i]->Name() + "#" + std::to_string(materials[i]->Id()) : "none");
        model.SetMeshFilter(renderer);
        model.SetSharedMaterial(materials[i]);
        model.SetSubMeshIndex(static_cast<int>(i));
        meshes.push_back(std::move(model));
    }
    return meshes;
}

void DefaultCombinableMesh::OnPostCombine() {
    // The object, and this component with it, is gone when the call returns, so nothing may use
    // either afterwards.
    if (destroyObjectAfterCombine) engine::Runtime::Current()->DestroyImmediate(gameObject());
}

void DefaultCombinableMesh::Register(engine::TypeRegistry& types) {
    types.Component<DefaultCombinableMesh>("DefaultCombinableMesh")
        .Field("destroyObjectAfterCombine", &DefaultCombinableMesh::destroyObjectAfterCombine);
}

}  // namespace game
