/*
 * Sets one coordinate of a transform's position, or destroys its children. Each setter reads the
 * whole vector, replaces one axis (0, 1 or 2) and writes it back through the transform's own
 * setter, so versions are bumped as for any other move.
 */
#include "engine/scene/Transforms.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

void SetWorld(Transform& transform, int axis, float value) {
    vec3 p = transform.Position();
    p[axis] = value;
    transform.SetPosition(p);
}

void SetLocal(Transform& transform, int axis, float value) {
    vec3 p = transform.LocalPosition();
    p[axis] = value;
    transform.SetLocalPosition(p);
}

}  // namespace

void Transforms::SetX(Transform& transform, float x) {
    SetWorld(transform, 0, x);
}
void Transforms::SetY(Transform& transform, float y) {
    SetWorld(transform, 1, y);
}
void Transforms::SetZ(Transform& transform, float z) {
    SetWorld(transform, 2, z);
}
void Transforms::SetLocalX(Transform& transform, float x) {
    SetLocal(transform, 0, x);
}
void Transforms::SetLocalY(Transform& transform, float y) {
    SetLocal(transform, 1, y);
}
void Transforms::SetLocalZ(Transform& transform, float z) {
    SetLocal(transform, 2, z);
}

// Counting upwards works because Destroy is deferred: the child list keeps its length and order
// during the loop.
void Transforms::DestroyChildren(Transform& transform) {
    for (int i = 0; i < transform.ChildCount(); ++i) Destroy(transform.GetChild(i).gameObject());
}

void Transforms::DestroyChildrenImmediate(Transform& transform) {
    // Counting down keeps the remaining indices valid while each destroyed child leaves the list.
    for (int i = transform.ChildCount() - 1; i >= 0; --i) {
        Runtime::Current()->DestroyImmediate(transform.GetChild(i).gameObject());
    }
}

}  // namespace engine
