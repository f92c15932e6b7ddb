/*
 * Gathers the type registrations of the worlds in one call, so content can refer to these types by
 * name. A new world type with a Register function of its own needs a line in this list.
 */
#include "game/worlds/WorldTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/shared/WorldMaterialModel.h"
#include "game/shared/WorldStylingModel.h"
#include "game/worlds/DefaultCombinableMesh.h"
#include "game/worlds/PropView.h"
#include "game/worlds/SkyboxView.h"
#include "game/worlds/SplineMeshGenerator.h"
#include "game/worlds/SplineWorldMaterialView.h"
#include "game/worlds/WorldMaterialView.h"

namespace game {

void RegisterWorldTypes(engine::TypeRegistry& types) {
    // The roles are registered ahead of the types whose fields hold them, such as the
    // materialTypes list of WorldMaterialView.
    types.Enum<WorldMaterialTypes>("WorldMaterialTypes", {{"Ground", WorldMaterialTypes::Ground},
                                                          {"Object", WorldMaterialTypes::Object},
                                                          {"Accent", WorldMaterialTypes::Accent}});
    WorldMaterial::Register(types);
    WorldMaterialModel::Register(types);
    WorldStylingModel::Register(types);
    WorldMaterialView::Register(types);
    SplineWorldMaterialView::Register(types);
    SplineMeshGenerator::Register(types);
    DefaultCombinableMesh::Register(types);
    SkyboxView::Register(types);
    PropView::Register(types);
}

}  // namespace game
