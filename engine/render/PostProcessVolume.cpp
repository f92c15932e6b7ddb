/*
 * Keeps a volume on the current renderer's list while it is enabled; without a renderer both calls
 * do nothing.
 */
#include "engine/render/PostProcessVolume.h"

#include "engine/render/Renderer.h"

namespace engine {

void PostProcessVolume::OnEnable() {
    if (Renderer* renderer = Renderer::Current()) renderer->Track(*this);
}

void PostProcessVolume::OnDisable() {
    if (Renderer* renderer = Renderer::Current()) renderer->Untrack(*this);
}

}  // namespace engine
