/*
 * Adds and removes the shadow at the current renderer as it switches on and off, and computes
 * where it is cast from.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine {

vec3 BlobShadow::Source() const {
    return (follow ? follow->Position() : transform().Position()) + offset;
}

void BlobShadow::OnEnable() {
    // Clamped at zero, so a followed transform below the object counts as no height.
    restHeight_ = follow ? std::max(0.f, follow->Position().y - transform().Position().y) : 0.f;
    if (Renderer* renderer = Renderer::Current()) renderer->Track(*this);
}

void BlobShadow::OnDisable() {
    if (Renderer* renderer = Renderer::Current()) renderer->Untrack(*this);
}

}  // namespace engine
