/*
 * Fetches the level's materials for the authored roles from WorldStylingController and sets them
 * on the mesh renderers of this object and its children. The renderers share those material
 * objects, so a later tint reaches them without another call here.
 */
#include "game/worlds/WorldMaterialView.h"

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeRegistry.h"
#include "game/worlds/WorldStylingController.h"

namespace game {

void WorldMaterialView::Inject(engine::Injector& in) {
    worldStylingController = &in.Resolve<WorldStylingController>();
}

void WorldMaterialView::Start() {
    try {
        UpdateMaterials();
    } catch (const std::exception& e) {
        // A role without a material throws in the lookup; here it becomes a log entry that names
        // the object.
        engine::Log::Error("WorldMaterialView", "'" + gameObject().Name() + "': " + e.what());
    }
}

void WorldMaterialView::UpdateMaterials() {
    // Looked up once before the loop, so a missing role throws before any renderer has been
    // changed.
    const auto materials = worldStylingController->GetSharedMaterialArray(materialTypes);
    for (auto* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        renderer->SetSharedMaterials(materials);
    }
}

void WorldMaterialView::OnPostCombine() {
    // This may end the component's life, so nothing after it may touch a member.
    if (isStatic) engine::Runtime::Current()->DestroyImmediate(*this);
}

void WorldMaterialView::Register(engine::TypeRegistry& types) {
    types.Component<WorldMaterialView>("WorldMaterialView")
        .Field("materialTypes", &WorldMaterialView::materialTypes)
        .Field("isStatic", &WorldMaterialView::isStatic);
}

}  // namespace game
