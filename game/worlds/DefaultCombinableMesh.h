#pragma once

#include "engine/scene/Component.h"
#include "game/worlds/ICombinableMesh.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Plain geometry offered for combining: every material of its mesh renderer is one sub-mesh.
class DefaultCombinableMesh : public engine::Component, public ICombinableMesh {
  public:
    static void Register(engine::TypeRegistry& types);

    // Authored: remove the whole object once its mesh has been merged.
    bool destroyObjectAfterCombine = false;

    bool IsCombinable() const override { return true; }
    std::vector<CombinableMeshModel> CombinableMeshes() const override;
    void OnPostCombine() override;
};

}  // namespace game
