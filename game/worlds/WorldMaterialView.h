#pragma once

#include <vector>

#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "game/shared/WorldMaterialTypes.h"
#include "game/worlds/ICombinableMesh.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class WorldStylingController;

// Level geometry that names only the role of each of its sub-meshes; on its first frame every
// active mesh renderer of the object and below draws with the level's world materials of those
// roles, so the world's colours reach it (and later restyles recolour it without touching it).
class WorldMaterialView : public engine::Component, public engine::Injectable, public ICombinableMesh {
  public:
    static void Register(engine::TypeRegistry& types);

    // Authored: one role per sub-mesh.
    std::vector<WorldMaterialTypes> materialTypes;
    // Authored: the geometry never moves, so it may be merged.
    bool isStatic = true;

    const std::vector<WorldMaterialTypes>& MaterialTypes() const { return materialTypes; }
    void UpdateMaterials();

    bool IsCombinable() const override { return isStatic; }
    std::vector<CombinableMeshModel> CombinableMeshes() const override { return {}; }
    // Static geometry no longer needs this component once merged (its object stays).
    void OnPostCombine() override;

    void Inject(engine::Injector& injector) override;
    void Start() override;

  private:
    WorldStylingController* worldStylingController = nullptr;
};

}  // namespace game
