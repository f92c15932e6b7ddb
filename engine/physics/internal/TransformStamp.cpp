#include "engine/physics/internal/TransformStamp.h"

#include "engine/scene/Transform.h"

namespace engine {

void TransformStamp::Capture(const Transform& transform) {
    // Reading the world pose makes it current, so any later change above shows in its version.
    transform.LocalToWorldMatrix();
    worldVersion_ = transform.WorldVersion();
    chain_.clear();
    for (const Transform* t = &transform; t; t = t->Parent()) chain_.emplace_back(t, t->Version());
}

TransformStamp::Change TransformStamp::Compare(const Transform& transform) const {
    if (!chain_.empty() && chain_.front().first == &transform && transform.WorldVersion() == worldVersion_)
        return Change::None;
    // A reparent anywhere in the chain bumps the version of the transform that
    // moved, which is still in the chain; so versions alone tell a change, and
    // the pointers tell which kind.
    Change change = Change::None;
    size_t i = 0;
    for (const Transform* t = &transform; t; t = t->Parent(), ++i) {
        if (i >= chain_.size() || chain_[i].first != t) return Change::Reparented;
        if (chain_[i].second != t->Version()) change = Change::Moved;
    }
    return i == chain_.size() ? change : Change::Reparented;
}

}  // namespace engine
