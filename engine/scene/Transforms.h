#pragma once

namespace engine {

class Transform;

// One coordinate of a transform's position, and its children's removal.
class Transforms {
  public:
    // World position, the other two coordinates kept.
    static void SetX(Transform& transform, float x);
    static void SetY(Transform& transform, float y);
    static void SetZ(Transform& transform, float z);
    // Local position, the other two coordinates kept.
    static void SetLocalX(Transform& transform, float x);
    static void SetLocalY(Transform& transform, float y);
    static void SetLocalZ(Transform& transform, float z);

    // Destroys every child's object at the end of the frame.
    static void DestroyChildren(Transform& transform);
    // Destroys every child's object at once, from the last child to the first.
    static void DestroyChildrenImmediate(Transform& transform);
};

}  // namespace engine
