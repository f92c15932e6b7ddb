/*
 * Flattens a tree of scene objects into a list of graphics in drawing order, which hit testing and
 * drawing then read. Layout fits the canvas to the screen, and Visit walks the active children
 * depth first, handing each parent's rectangle, matrix, alpha and blocking down. Raycast and Build
 * both use elements_, so Layout has to run first; they skip graphics that were destroyed or
 * disabled since.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// The assignment resets every field first, so no pointer found for an earlier object or component
// list survives.
void Canvas::NodeParts::Find(const GameObject& owner) {
    *this = NodeParts{&owner, owner.ComponentsStamp()};
    for (const auto& c : owner.Components()) {
        if (c->IsDestroying()) continue;
        if (auto* r = dynamic_cast<RectTransform*>(c.get())) {
            rect = r;
        } else if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
            severalGroups = severalGroups || group;
            group = g;
        } else if (auto* drawn = dynamic_cast<Graphic*>(c.get())) {
            // The first graphic wins, whereas a later rectangle or group replaces an earlier one.
            if (!graphic) graphic = drawn;
        } else if (dynamic_cast<Canvas*>(c.get())) {
            nestedCanvas = true;
        }
    }
}

float Canvas::NodeParts::Alpha() const {
    // A missing or disabled group counts as alpha 1. The values are read on each call, so fades
    // show without a new Find.
    if (!severalGroups) return group && group->Enabled() ? group->alpha : 1.f;
    float alpha = 1.f;
    for (const auto& c : object->Components()) {
        const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (g && !c->IsDestroying() && g->Enabled()) alpha *= g->alpha;
    }
    return alpha;
}

bool Canvas::NodeParts::Blocks() const {
    if (!severalGroups) return !group || !group->Enabled() || group->blocksRaycasts;
    for (const auto& c : object->Components()) {
        const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (g && !c->IsDestroying() && g->Enabled() && !g->blocksRaycasts) return false;
    }
    return true;
}

const Canvas::NodeParts& Canvas::PartsAt(size_t index, const GameObject& object) {
    // Growing the list can move its entries, so a returned reference holds only until the next
    // call; callers keep a copy.
    if (index >= parts_.size()) parts_.resize(index + 1);
    NodeParts& parts = parts_[index];
    if (parts.object != &object || parts.stamp != object.ComponentsStamp()) parts.Find(object);
    return parts;
}

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Track(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Untrack(*this);
}

void Canvas::Layout(vec2 screen) {
    // At least one pixel on each axis keeps the divisions and logarithms below finite.
    screen = glm::max(screen, vec2(1.f));
    const vec2 reference = glm::max(referenceResolution, vec2(1.f));
    const float match = glm::clamp(matchWidthOrHeight, 0.f, 1.f);
    // With a 1080x1920 reference, a 2160x1920 screen and match 0.5, the logs are 1 and 0, their
    // blend 0.5 and the scale about 1.41.
    scale_ = std::exp2(glm::mix(std::log2(screen.x / reference.x), std::log2(screen.y / reference.y), match));
    size_ = screen / scale_;
    Transform& t = transform();
    // The origin goes to the screen's centre, which is why the root hands down a pivot of 0.5.
    t.SetLocalPosition({screen * 0.5f, 0.f});
    t.SetLocalRotation(kIdentity);
    t.SetLocalScale({scale_, scale_, 1.f});
    const mat4 toScreen = t.LocalToWorldMatrix();
    size_t visited = 0;
    const NodeParts parts = PartsAt(visited++, gameObject());
    if (parts.rect) parts.rect->PlaceAsRoot(size_, toScreen);
    elements_.clear();
    const Parent root{size_, vec2(0.5f), toScreen, parts.Alpha(), parts.Blocks()};
    // The root's own graphic is listed before the children are visited, so it is drawn beneath
    // them.
    if (parts.graphic && parts.graphic->IsActiveAndEnabled()) {
        elements_.push_back({parts.graphic, root.alpha, root.blocks});
    }
    for (int i = 0; i < t.ChildCount(); ++i) Visit(t.GetChild(i), root, visited);
}

void Canvas::Visit(Transform& node, const Parent& parent, size_t& visited) {
    GameObject& object = node.gameObject();
    // An inactive object hides its whole subtree and takes no cache index. Toggling one shifts the
    // objects after it, whose entries PartsAt then finds again.
    if (!object.ActiveSelf()) return;
    const NodeParts parts = PartsAt(visited++, object);
    if (parts.nestedCanvas) return;
    // Size and pivot start as the parent's, so an object without a rectangle passes them on
    // unchanged.
    Parent here{parent.size, parent.pivot, parent.toScreen, parent.alpha * parts.Alpha(),
                parent.blocks && parts.Blocks()};
    if (parts.rect) {
        parts.rect->Place(parent.size, parent.pivot, parent.toScreen);
        here.size = parts.rect->RectSize();
        here.pivot = parts.rect->pivot;
        here.toScreen = parts.rect->LocalToScreen();
    } else {
        // A plain object in the tree: a group that keeps its parent's rectangle.
        here.toScreen = parent.toScreen * glm::translate(mat4(1.f), node.LocalPosition()) *
                        glm::mat4_cast(node.LocalRotation()) * glm::scale(mat4(1.f), node.LocalScale());
    }
    if (parts.graphic && parts.graphic->IsActiveAndEnabled()) {
        elements_.push_back({parts.graphic, here.alpha, here.blocks});
    }
    for (int i = 0; i < node.ChildCount(); ++i) Visit(node.GetChild(i), here, visited);
}

Graphic* Canvas::Raycast(vec2 point) const {
    // Walks backwards because the last element is drawn on top.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        Graphic* g = it->graphic.Get();
        if (!g || !it->blocksRaycasts || !g->raycastTarget || !g->IsActiveAndEnabled()) continue;
        const RectTransform* rect = g->Rect();
        if (rect && rect->ContainsScreenPoint(point)) return g;
    }
    return nullptr;
}

void Canvas::Build(DrawList2D& list, Font* font) const {
    for (const Element& e : elements_) {
        Graphic* g = e.graphic.Get();
        if (!g || !g->IsActiveAndEnabled()) continue;
        const RectTransform* rect = g->Rect();
        if (!rect) continue;
        const GraphicContext context{list, rect->LocalToScreen(), rect->RectMin(), rect->RectSize(), e.alpha,
                                     font};
        g->Populate(context);
    }
}

}  // namespace engine
