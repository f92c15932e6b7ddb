/*
 * Keeps world materials on a slab whose mesh can be replaced at run time. The base class applies
 * them once at the start, and a subscription to the generator's Rebuilt event applies them again
 * after each build, so it does not matter which of the two components starts first.
 */
#include "game/worlds/SplineWorldMaterialView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/worlds/SplineMeshGenerator.h"

namespace game {

void SplineWorldMaterialView::Start() {
    WorldMaterialView::Start();
    generator = gameObject().GetComponent<SplineMeshGenerator>();
    if (!generator) {
        engine::Log::Error(TypeName(), "'" + gameObject().Name() + "' has no SplineMeshGenerator to follow");
        return;
    }
    rebuiltToken = generator->Rebuilt.Subscribe([this] { UpdateMaterials(); });
}

void SplineWorldMaterialView::OnDestroy() {
    // The handler captures this, so it must not outlive the component. The generator may be
    // absent, and token 0 means nothing was subscribed.
    if (generator && rebuiltToken) generator->Rebuilt.Unsubscribe(rebuiltToken);
    rebuiltToken = 0;
}

void SplineWorldMaterialView::Register(engine::TypeRegistry& types) {
    types.Component<SplineWorldMaterialView>("SplineWorldMaterialView")
        .Field("materialTypes", &SplineWorldMaterialView::materialTypes)
        .Field("isStatic", &SplineWorldMaterialView::isStatic);
}

}  // namespace game
