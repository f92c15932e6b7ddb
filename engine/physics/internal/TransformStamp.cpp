/*
 * Records a transform's two version numbers and its depth, and later tells from the numbers
 * whether it moved or was reparented.
 */
#include "engine/physics/internal/TransformStamp.h"

#include "engine/scene/Transform.h"

namespace engine {

void TransformStamp::Capture(const Transform& transform) {
    worldVersion_ = transform.WorldVersion();
    // Skips the walk up the parents, since an unchanged hierarchy version means the depth still
    // holds.
    if (transform_ == &transform && hierarchyVersion_ == transform.HierarchyVersion()) return;
    transform_ = &transform;
    hierarchyVersion_ = transform.HierarchyVersion();
    depth_ = 0;
    for (const Transform* t = transform.Parent(); t; t = t->Parent()) ++depth_;
}

TransformStamp::Change TransformStamp::Compare() const {
    if (!transform_ || transform_->HierarchyVersion() != hierarchyVersion_) return Change::Reparented;
    return transform_->WorldVersion() == worldVersion_ ? Change::None : Change::Moved;
}

}  // namespace engine
