#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "game/worlds/WorldMaterialView.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class SplineMeshGenerator;

// World materials for geometry laid along a path: applied on the first frame like any level
// geometry, and again every time the path's slab is rebuilt, since a rebuild hands the renderer
// a new mesh.
class SplineWorldMaterialView : public WorldMaterialView {
  public:
    static void Register(engine::TypeRegistry& types);

    void Start() override;
    void OnDestroy() override;

  private:
    engine::Ref<SplineMeshGenerator> generator;
    engine::Event<>::Token rebuiltToken = 0;
};

}  // namespace game
