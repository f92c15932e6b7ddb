#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Searches and changes over a scene object's tree.
class SceneObjects {
  public:
    // The T of the first direct child tagged `tag` (nullptr when that child has
    // none, or no child has the tag). Grandchildren are not searched.
    template <typename T>
    static T* FindComponentInChildWithTag(const GameObject& parent, std::string_view tag) {
        const Transform& t = parent.transform();
        for (int i = 0; i < t.ChildCount(); ++i) {
            const GameObject& child = t.GetChild(i).gameObject();
            if (child.CompareTag(tag)) return child.GetComponent<T>();
        }
        return nullptr;
    }
    // Depth first, in child order: for every tagged child its T (nullptr when it
    // has none), and, when recursive, the same search below every child, tagged
    // or not.
    template <typename T>
    static std::vector<T*> FindComponentsInChildrenWithTag(const GameObject& parent, std::string_view tag,
                                                           bool recursive = true) {
        std::vector<T*> found;
        Collect(parent, tag, recursive, found);
        return found;
    }

    // The world box around every active, enabled renderer of the object and its
    // descendants except particle renderers; nothing when there is none.
    static std::optional<Bounds> CalculateBounds(const GameObject& object);

    // Moves the object and every descendant, inactive ones included, to `layer`.
    static void SetLayerRecursive(GameObject& object, int layer);
    static void SetLayerInternal(Transform& transform, int layer);

  private:
    template <typename T>
    static void Collect(const GameObject& parent, std::string_view tag, bool recursive,
                        std::vector<T*>& found) {
        const Transform& t = parent.transform();
        for (int i = 0; i < t.ChildCount(); ++i) {
            const GameObject& child = t.GetChild(i).gameObject();
            if (child.CompareTag(tag)) found.push_back(child.GetComponent<T>());
            if (recursive) Collect(child, tag, recursive, found);
        }
    }
};

}  // namespace engine
