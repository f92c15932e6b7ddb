/*
 * Picks the camera that renders and converts between world space and screen pixels. The screen
 * size gives the aspect ratio, which feeds the projection, and projection times view serves the
 * conversions in both directions. While enabled, a camera is tracked by the current renderer,
 * whose list is searched first for the main one.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Inactive cameras are skipped, and on equal depth the earlier one in the list wins. Null when
// none is active.
Camera* Deepest(const std::vector<Camera*>& cameras) {
    Camera* best = nullptr;
    for (Camera* c : cameras) {
        if (!c->IsActiveAndEnabled()) continue;
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

}  // namespace

Camera* Camera::Main() {
    if (Renderer* renderer = Renderer::Current()) return Deepest(renderer->Cameras());
    if (Runtime* runtime = Runtime::Current()) return Deepest(runtime->Scenes().FindObjectsOfType<Camera>());
    return nullptr;
}

void Camera::OnEnable() {
    if (Renderer* renderer = Renderer::Current()) renderer->Track(*this);
}

void Camera::OnDisable() {
    if (Renderer* renderer = Renderer::Current()) renderer->Untrack(*this);
}

vec2 Camera::PixelSize() const {
    const Renderer* renderer = Renderer::Current();
    return renderer ? renderer->ScreenSize() : Renderer::kDefaultScreenSize;
}

float Camera::Aspect() const {
    const vec2 size = PixelSize();
    return size.x / size.y;
}

mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const vec3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

// Pixels map to -1..1: x = 600 on a screen 800 wide gives 0.5. Unprojecting at depths -1 and 1
// gives the points on the near and far planes, so the ray starts on the near plane, not at the
// camera.
Ray Camera::ScreenPointToRay(vec2 screenPoint) const {
    const vec2 ndc = screenPoint / PixelSize() * 2.f - 1.f;
    const mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    const vec4 nearPoint = inverse * vec4(ndc, -1.f, 1.f);
    const vec4 farPoint = inverse * vec4(ndc, 1.f, 1.f);
    const vec3 from = vec3(nearPoint) / nearPoint.w;
    const vec3 to = vec3(farPoint) / farPoint.w;
    return {from, glm::normalize(to - from)};
}

vec3 Camera::WorldToScreenPoint(const vec3& world) const {
    const vec4 clip = ProjectionMatrix() * ViewMatrix() * vec4(world, 1.f);
    const vec4 view = ViewMatrix() * vec4(world, 1.f);
    // A point in the camera's own plane has no projection, and dividing by w would give
    // infinities.
    if (clip.w == 0.f) return {0.f, 0.f, view.z};
    const vec2 ndc = vec2(clip) / clip.w;
    return {(ndc * 0.5f + 0.5f) * PixelSize(), view.z};
}

vec3 Camera::ScreenToWorldPoint(const vec3& screenPoint) const {
    const Ray ray = ScreenPointToRay(vec2(screenPoint));
    // The ray's direction leans off the view axis; walk until the view depth is z.
    const float along = glm::dot(ray.direction, transform().Forward());
    const float nearDepth = glm::dot(ray.origin - transform().Position(), transform().Forward());
    // The ray starts nearDepth ahead of the camera, so that part is subtracted: z = 8.3, nearDepth
    // 0.3 and along 0.8 give 10 units.
    return ray.GetPoint((screenPoint.z - nearDepth) / along);
}

}  // namespace engine
