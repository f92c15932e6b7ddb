#pragma once

#include <memory>
#include <string>

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

// One sub-mesh that a mesh-combining step may merge with others drawn with the same material.
class CombinableMeshModel {
  public:
    const std::string& Id() const { return id; }
    void SetId(std::string value) { id = std::move(value); }
    // The component that holds the mesh.
    engine::MeshRenderer* MeshFilter() const { return meshFilter; }
    void SetMeshFilter(engine::MeshRenderer* value) { meshFilter = value; }
    const std::shared_ptr<engine::Material>& SharedMaterial() const { return sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<engine::Material> value) { sharedMaterial = std::move(value); }
    int SubMeshIndex() const { return subMeshIndex; }
    void SetSubMeshIndex(int value) { subMeshIndex = value; }

  private:
    std::string id;
    engine::MeshRenderer* meshFilter = nullptr;
    std::shared_ptr<engine::Material> sharedMaterial;
    int subMeshIndex = 0;
};

}  // namespace game
