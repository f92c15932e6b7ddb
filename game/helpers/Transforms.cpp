/*
 * Edits one coordinate of a position by reading the whole vector, replacing one component and
 * writing it back; world and local setters each share a helper. It also removes children, either
 * deferred or at once, and the two loops run in opposite directions for that reason.
 */
#include "game/helpers/Transforms.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

void SetWorld(engine::Transform& transform, int axis, float value) {
    engine::vec3 p = transform.Position();
    p[axis] = value;
    transform.SetPosition(p);
}

void SetLocal(engine::Transform& transform, int axis, float value) {
    engine::vec3 p = transform.LocalPosition();
    p[axis] = value;
    transform.SetLocalPosition(p);
}

}  // namespace

void Transforms::SetX(engine::Transform& transform, float x) {
    SetWorld(transform, 0, x);
}
void Transforms::SetY(engine::Transform& transform, float y) {
    SetWorld(transform, 1, y);
}
void Transforms::SetZ(engine::Transform& transform, float z) {
    SetWorld(transform, 2, z);
}
void Transforms::SetLocalX(engine::Transform& transform, float x) {
    SetLocal(transform, 0, x);
}
void Transforms::SetLocalY(engine::Transform& transform, float y) {
    SetLocal(transform, 1, y);
}
void Transforms::SetLocalZ(engine::Transform& transform, float z) {
    SetLocal(transform, 2, z);
}

void Transforms::DestroyChildren(engine::Transform& transform) {
    // Counting up works because destruction waits for the end of the frame, so the indices hold
    // still during the loop.
    for (int i = 0; i < transform.ChildCount(); ++i) engine::Destroy(transform.GetChild(i).gameObject());
}

void Transforms::DestroyChildrenImmediate(engine::Transform& transform) {
    // Runs backwards because removing a child shifts the ones after it: with three children it
    // visits 2, 1, 0, while counting up would skip some.
    for (int i = transform.ChildCount() - 1; i >= 0; --i) {
        engine::Runtime::Current()->DestroyImmediate(transform.GetChild(i).gameObject());
    }
}

}  // namespace game
