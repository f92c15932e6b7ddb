/*
 * Keeps the current renderer informed of this component: tracked when enabled, untracked when
 * disabled.
 */
#include "engine/render/Environment.h"

#include "engine/render/Renderer.h"

namespace engine {

void Environment::OnEnable() {
    if (Renderer* renderer = Renderer::Current()) renderer->Track(*this);
}

void Environment::OnDisable() {
    if (Renderer* renderer = Renderer::Current()) renderer->Untrack(*this);
}

}  // namespace engine
