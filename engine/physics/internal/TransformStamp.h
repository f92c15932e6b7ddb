#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Transform;

// Remembers the change counters of a transform and all its ancestors, so the
// physics world can tell whether code moved an object (or anything above it)
// since the world last looked, and whether its chain of parents changed.
class TransformStamp {
  public:
    enum class Change { None, Moved, Reparented };

    void Capture(const Transform& transform);
    Change Compare(const Transform& transform) const;
    bool Changed(const Transform& transform) const { return Compare(transform) != Change::None; }
    // Number of ancestors when captured: parents sort before their children.
    int Depth() const { return static_cast<int>(chain_.size()) - 1; }

  private:
    std::vector<std::pair<const Transform*, uint64_t>> chain_;
    uint64_t worldVersion_ = 0;
};

}  // namespace engine
