#pragma once

#include <cstdint>

namespace engine {

class Transform;

// Remembers a transform's world-pose and hierarchy versions, so the physics world can tell
// whether code moved an object (or anything above it) since the world last looked, and whether
// its chain of parents changed. The stamp keeps the transform it was taken from: looking again
// reads two numbers off that transform and nothing else, cheap enough for every limb every step.
class TransformStamp {
  public:
    enum class Change { None, Moved, Reparented };

    void Capture(const Transform& transform);
    // Against the transform last captured (Reparented before the first capture).
    Change Compare() const;
    bool Changed() const { return Compare() != Change::None; }
    // Number of ancestors when captured: parents sort before their children.
    int Depth() const { return depth_; }

  private:
    const Transform* transform_ = nullptr;
    uint64_t worldVersion_ = 0;
    uint64_t hierarchyVersion_ = 0;
    int depth_ = 0;
};

}  // namespace engine
