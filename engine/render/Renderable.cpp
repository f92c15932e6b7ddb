/*
 * Puts a drawing component on the renderer's list while it is enabled, and answers bounds queries
 * even when it draws nothing.
 */
#include "engine/render/Renderable.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine {

void Renderable::OnEnable() {
    if (Renderer* renderer = Renderer::Current()) renderer->Track(*this);
}

void Renderable::OnDisable() {
    if (Renderer* renderer = Renderer::Current()) renderer->Untrack(*this);
}

void Renderable::GetWorldBounds(vec3& min, vec3& max) const {
    // Asked once, so both corners come from the same answer.
    const auto bounds = WorldBounds();
    min = bounds ? bounds->min : transform().Position();
    max = bounds ? bounds->max : transform().Position();
}

}  // namespace engine
