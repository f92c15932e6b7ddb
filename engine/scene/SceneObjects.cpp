/*
 * Measures the world box of an object tree's renderers and sets the layer across a tree.
 */
#include "engine/scene/SceneObjects.h"

#include "engine/scene/BoundsProvider.h"
#include "engine/scene/Component.h"

namespace engine {

std::optional<Bounds> SceneObjects::CalculateBounds(const GameObject& object) {
    std::optional<Bounds> box;
    for (BoundsProvider* renderer : object.GetComponentsInChildren<BoundsProvider>()) {
        if (renderer->Kind() == BoundsProvider::RendererKind::Particles) continue;
        const auto* component = dynamic_cast<const Component*>(renderer);
        // A provider that is not a Component has no enabled flag to test and is counted.
        if (component && !component->Enabled()) continue;
        Bounds bounds;
        renderer->GetWorldBounds(bounds.min, bounds.max);
        if (box) {
            box->Encapsulate(bounds);
        } else {
            // The first box is taken whole; growing a default one could pull in the origin.
            box = bounds;
        }
    }
    return box;
}

void SceneObjects::SetLayerRecursive(GameObject& object, int layer) {
    SetLayerInternal(object.transform(), layer);
}

// Walks by child index, which includes inactive children.
void SceneObjects::SetLayerInternal(Transform& transform, int layer) {
    transform.gameObject().SetLayer(layer);
    for (int i = 0; i < transform.ChildCount(); ++i) SetLayerInternal(transform.GetChild(i), layer);
}

}  // namespace engine
