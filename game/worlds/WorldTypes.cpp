#include "game/worlds/WorldTypes.h"

#include "engine/animation/SplinePath.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/TypeRegistry.h"
#include "game/worlds/DefaultCombinableMesh.h"
#include "game/worlds/PropView.h"
#include "game/worlds/SkyboxView.h"
#include "game/worlds/SplineMeshGenerator.h"
#include "game/worlds/SplineWorldMaterialView.h"
#include "game/worlds/WorldMaterialModel.h"
#include "game/worlds/WorldMaterialView.h"
#include "game/worlds/WorldStylingModel.h"

namespace game {

void RegisterWorldTypes(engine::TypeRegistry& types) {
    types.Enum<WorldMaterialTypes>("WorldMaterialTypes", {{"Ground", WorldMaterialTypes::Ground},
                                                          {"Object", WorldMaterialTypes::Object},
                                                          {"Accent", WorldMaterialTypes::Accent}});
    types.Record<WorldMaterial>("WorldMaterial")
        .Field("worldMaterialType", &WorldMaterial::worldMaterialType)
        .Field("material", &WorldMaterial::material);
    types.Record<WorldMaterialModel>("WorldMaterialModel")
        .Field("worldMaterials", &WorldMaterialModel::worldMaterials);
    types.Record<WorldStylingModel>("WorldStylingModel")
        .Field("title", &WorldStylingModel::title)
        .Field("icon", &WorldStylingModel::icon)
        .Field("groundColor", &WorldStylingModel::groundColor)
        .Field("objectColor", &WorldStylingModel::objectColor)
        .Field("accentColor", &WorldStylingModel::accentColor)
        .Field("skyColor", &WorldStylingModel::skyColor)
        .Field("skylineTexture", &WorldStylingModel::skylineTexture)
        .Field("optionalQuadTexture", &WorldStylingModel::optionalQuadTexture)
        .Field("waterColor", &WorldStylingModel::waterColor)
        .Field("waterRimMin", &WorldStylingModel::waterRimMin)
        .Field("waterRimMax", &WorldStylingModel::waterRimMax)
        .Field("propPrefabs", &WorldStylingModel::propPrefabs);
    types.Component<WorldMaterialView>("WorldMaterialView")
        .Field("materialTypes", &WorldMaterialView::materialTypes)
        .Field("isStatic", &WorldMaterialView::isStatic);
    types.Component<SplineWorldMaterialView>("SplineWorldMaterialView")
        .Field("materialTypes", &SplineWorldMaterialView::materialTypes)
        .Field("isStatic", &SplineWorldMaterialView::isStatic);
    types.Component<SplineMeshGenerator>("SplineMeshGenerator")
        .Field("splinePath", &SplineMeshGenerator::splinePath)
        .Field("width", &SplineMeshGenerator::width)
        .Field("thickness", &SplineMeshGenerator::thickness)
        .Field("segmentLength", &SplineMeshGenerator::segmentLength);
    types.Component<DefaultCombinableMesh>("DefaultCombinableMesh")
        .Field("destroyObjectAfterCombine", &DefaultCombinableMesh::destroyObjectAfterCombine);
    types.Component<SkyboxView>("SkyboxView")
        .Field("sky", &SkyboxView::sky)
        .Field("skyline", &SkyboxView::skyline)
        .Field("water", &SkyboxView::water)
        .Field("quad", &SkyboxView::quad)
        .Field("environment", &SkyboxView::environment);
    types.Component<PropView>("PropView");
}

}  // namespace game
