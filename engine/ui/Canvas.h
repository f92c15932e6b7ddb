#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class CanvasGroup;
class Font;
class Graphic;
class GameObject;
class RectTransform;
class Transform;

// The root of a UI tree, drawn over the 3D frame. It scales its reference
// resolution to the screen (blending between matching the width and matching
// the height, in log space: 0 width, 1 height), lays out every rectangle below
// it, keeps the draw order (children after parents, later siblings on top) and
// answers which graphic a screen point hits. A canvas sits on a root object.
class Canvas : public Component {
  public:
    vec2 referenceResolution{1080.f, 1920.f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // One drawn graphic of the last layout.
    struct Element {
        // Empty once the graphic is destroyed (between a layout and the frame's drawing).
        Ref<Graphic> graphic;
        float alpha;
        bool blocksRaycasts;
    };

    // Lays out the tree for a screen of `screenSize` pixels.
    void Layout(vec2 screenSize);
    float ScaleFactor() const { return scale_; }
    // The canvas' size in canvas units.
    vec2 Size() const { return size_; }
    const std::vector<Element>& Elements() const { return elements_; }

    // The topmost raycast target under a screen point whose groups block
    // raycasts, as of the last layout; nullptr when none.
    Graphic* Raycast(vec2 screenPoint) const;
    void Build(DrawList2D& list, Font* font) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Parent {
        vec2 size;
        vec2 pivot;
        mat4 toScreen;
        float alpha;
        bool blocks;
    };
    // The UI pieces of one object of the tree, found by one pass over its components and kept
    // for as long as its component list stays the same.
    struct NodeParts {
        const GameObject* object = nullptr;
        uint64_t stamp = 0;
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;
        // The object's one canvas group; several are rare and looked up in place.
        CanvasGroup* group = nullptr;
        bool severalGroups = false;
        bool nestedCanvas = false;

        void Find(const GameObject& owner);
        float Alpha() const;
        bool Blocks() const;
    };

    // The parts of the `index`-th object of this layout: the tree is walked in the same order
    // every frame, so the cache is a list in walking order, refreshed where objects differ.
    const NodeParts& PartsAt(size_t index, const GameObject& object);
    void Visit(Transform& node, const Parent& parent, size_t& visited);

    float scale_ = 1.f;
    vec2 size_{0.f};
    std::vector<Element> elements_;
    std::vector<NodeParts> parts_;
};

}  // namespace engine
