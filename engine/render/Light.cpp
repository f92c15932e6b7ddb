/*
 * Registers a light with the current renderer while it is enabled, if there is one, and derives
 * its unit direction from its transform.
 */
#include "engine/render/Light.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine {

void Light::OnEnable() {
    if (Renderer* renderer = Renderer::Current()) renderer->Track(*this);
}

void Light::OnDisable() {
    if (Renderer* renderer = Renderer::Current()) renderer->Untrack(*this);
}

vec3 Light::Direction() const {
    return glm::normalize(transform().Forward());
}

}  // namespace engine
