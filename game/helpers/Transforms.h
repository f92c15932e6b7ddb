#pragma once

namespace engine {
class Transform;
}

namespace game {

// One coordinate of a transform's position, and its children's removal.
class Transforms {
  public:
    // World position, the other two coordinates kept.
    static void SetX(engine::Transform& transform, float x);
    static void SetY(engine::Transform& transform, float y);
    static void SetZ(engine::Transform& transform, float z);
    // Local position, the other two coordinates kept.
    static void SetLocalX(engine::Transform& transform, float x);
    static void SetLocalY(engine::Transform& transform, float y);
    static void SetLocalZ(engine::Transform& transform, float z);

    // Destroys every child's object at the end of the frame.
    static void DestroyChildren(engine::Transform& transform);
    // Destroys every child's object at once, from the last child to the first.
    static void DestroyChildrenImmediate(engine::Transform& transform);
};

}  // namespace game
