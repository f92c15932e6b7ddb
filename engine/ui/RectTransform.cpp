/*
 * Computes a rectangle's size and screen matrix from its anchors and its parent, and answers
 * corner and hit queries from them. Place runs at each layout, parents before children; the
 * queries use whatever the last placement stored.
 */
#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Transform.h"

namespace engine {

std::array<vec2, 4> RectTransform::ScreenCorners() const {
    const vec2 min = RectMin();
    const vec2 max = min + size_;
    auto at = [this](float x, float y) { return vec2(toScreen_ * vec4(x, y, 0.f, 1.f)); };
    return {at(min.x, min.y), at(max.x, min.y), at(max.x, max.y), at(min.x, max.y)};
}

vec2 RectTransform::ScreenCenter() const {
    const vec2 center = RectMin() + size_ * 0.5f;
    return vec2(toScreen_ * vec4(center, 0.f, 1.f));
}

bool RectTransform::ContainsScreenPoint(vec2 point) const {
    // Testing in local space keeps the comparison a plain box check even when the rectangle is
    // rotated or scaled.
    const vec2 local = vec2(glm::inverse(toScreen_) * vec4(point, 0.f, 1.f));
    const vec2 min = RectMin();
    const vec2 max = min + size_;
    return local.x >= min.x && local.y >= min.y && local.x <= max.x && local.y <= max.y;
}

void RectTransform::Place(vec2 parentSize, vec2 parentPivot, const mat4& parentToScreen) {
    Transform& t = transform();
    // Someone moved the Transform since the last layout: carry that into the anchored position.
    const vec3 local = t.LocalPosition();
    // If the last layout wrote x = 10 and the Transform now says 15, the anchored position gains
    // 5, so the move isn't overwritten below.
    if (placed_ && (local.x != written_.x || local.y != written_.y)) {
        anchoredPosition += vec2(local) - vec2(written_);
    }
    const vec2 parentMin = -parentPivot * parentSize;
    const vec2 a = parentMin + anchorMin * parentSize;
    const vec2 b = parentMin + anchorMax * parentSize;
    // In a parent 100 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 80; negative
    // results become zero.
    size_ = glm::max(b - a + sizeDelta, vec2(0.f));
    const vec2 at = a + (b - a) * pivot + anchoredPosition;
    // The depth is kept from the Transform, as layout decides only x and y.
    written_ = {at.x, at.y, local.z};
    if (local != written_) t.SetLocalPosition(written_);
    placed_ = true;
    toScreen_ = parentToScreen * glm::translate(mat4(1.f), written_) * glm::mat4_cast(t.LocalRotation()) *
                glm::scale(mat4(1.f), t.LocalScale());
}

void RectTransform::PlaceAsRoot(vec2 size, const mat4& toScreen) {
    size_ = size;
    toScreen_ = toScreen;
    // The canvas positions the root itself, so a later Place must not take that position for a
    // move.
    placed_ = false;
}

}  // namespace engine
