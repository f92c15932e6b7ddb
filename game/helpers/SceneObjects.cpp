/*
 * Walks an object's hierarchy, either to merge its renderers' world bounds into one box or to put
 * the whole subtree on one layer.
 */
#include "game/helpers/SceneObjects.h"

#include "engine/scene/BoundsProvider.h"
#include "engine/scene/Component.h"

namespace game {

// Empty when no renderer qualifies, so a caller has to test the result before using it.
std::optional<engine::Bounds> SceneObjects::CalculateBounds(const engine::GameObject& object) {
    std::optional<engine::Bounds> box;
    for (engine::BoundsProvider* renderer : object.GetComponentsInChildren<engine::BoundsProvider>()) {
        if (renderer->Kind() == engine::BoundsProvider::RendererKind::Particles) continue;
        const auto* component = dynamic_cast<const engine::Component*>(renderer);
        // A provider that is not a Component has no enabled state to test and still counts.
        if (component && !component->Enabled()) continue;
        engine::Bounds bounds;
        renderer->GetWorldBounds(bounds.min, bounds.max);
        if (box) {
            box->Encapsulate(bounds);
        } else {
            // The first box seeds the result, so no default-made box is merged in.
            box = bounds;
        }
    }
    return box;
}

void SceneObjects::SetLayerRecursive(engine::GameObject& object, int layer) {
    SetLayerInternal(object.transform(), layer);
}

void SceneObjects::SetLayerInternal(engine::Transform& transform, int layer) {
    transform.gameObject().SetLayer(layer);
    for (int i = 0; i < transform.ChildCount(); ++i) SetLayerInternal(transform.GetChild(i), layer);
}

}  // namespace game
