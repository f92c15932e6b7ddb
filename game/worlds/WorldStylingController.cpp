/*
 * Owns one level's copies of the world materials and tints them to a world's look. OnCreate makes
 * the copies and applies the current world's look; Apply can then be called again with another
 * one. Geometry takes the material pointers from GetSharedMaterialArray, so tinting the copies in
 * place recolours what already draws with them, while props learn of the change through
 * ApplyWorldSignal.
 */
#include "game/worlds/WorldStylingController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/render/Material.h"
#include "engine/scene/EnumNames.h"
#include "game/shared/Settings.h"
#include "game/shared/WorldStylingModel.h"
#include "game/worlds/ApplyWorldSignal.h"
#include "game/worlds/WorldController.h"

namespace game {

namespace {

engine::Color TintFor(const WorldStylingModel& model, WorldMaterialTypes type) {
    switch (type) {
        case WorldMaterialTypes::Accent:
            return model.accentColor;
        case WorldMaterialTypes::Object:
            return model.objectColor;
        // Ground shares the final return, which also gives the function a result for a value
        // outside the enum.
        case WorldMaterialTypes::Ground:
            break;
    }
    return model.groundColor;
}

}  // namespace

void WorldStylingController::Inject(engine::Injector& in) {
    settings = &in.Resolve<Settings>();
    worldController = &in.Resolve<WorldController>();
    signalBus = &in.Resolve<engine::SignalBus>();
}

void WorldStylingController::OnCreate() {
    // The copies must exist before Apply, which tints only what is in the list.
    worldMaterialModel = settings->worldMaterialModel.Instantiate();
    Apply(worldController->CurrentWorldStyle());
}

void WorldStylingController::OnDestroy() {
    worldMaterialModel.worldMaterials.clear();
}

const WorldStylingModel& WorldStylingController::GetWorldStylingModel() const {
    if (!worldStylingModel) throw std::logic_error("no world look has been applied to this level yet");
    return *worldStylingModel;
}

void WorldStylingController::Apply(const WorldStylingModel& model) {
    for (WorldMaterial& material : worldMaterialModel.worldMaterials) {
        if (material.material) material.material->SetMainColor(TintFor(model, material.worldMaterialType));
    }
    // Only the address is kept, so the model must outlive its use here. It is stored before the
    // signal fires, so a listener that asks for the current look gets the new one.
    worldStylingModel = &model;
    signalBus->TryFire(ApplyWorldSignal{&model});
}

std::vector<std::shared_ptr<engine::Material>> WorldStylingController::GetSharedMaterialArray(
    const std::vector<WorldMaterialTypes>& materialTypes) const {
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (WorldMaterialTypes type : materialTypes) {
        const auto& all = worldMaterialModel.worldMaterials;
        // Results follow the requested order and repeat with it: Ground, Accent, Ground gives
        // three entries, the first and third being the same pointer. An entry whose material is
        // null is passed on as null; only a missing role throws.
        const auto found = std::find_if(
            all.begin(), all.end(), [type](const WorldMaterial& m) { return m.worldMaterialType == type; });
        if (found == all.end()) {
            throw std::invalid_argument("the world materials have no " +
                                        engine::EnumNames<WorldMaterialTypes>::NameOf(type) + " material");
        }
        materials.push_back(found->material);
    }
    return materials;
}

}  // namespace game
