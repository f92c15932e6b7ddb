#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

// Original object -> its copy, for one Instantiate: references into the copied
// tree are redirected through it. The pairs live in one sorted list that the
// runtime clears and refills for every copy, so spawning keeps its space.
class CloneMap {
  public:
    void Clear() {
        pairs_.clear();
        sorted_ = true;
    }
    void Add(const Object& original, Object& copy) {
        pairs_.emplace_back(&original, &copy);
        sorted_ = false;
    }
    Object* Find(const Object* original) const {
        if (!sorted_) {
            std::sort(pairs_.begin(), pairs_.end());
            sorted_ = true;
        }
        const auto it =
            std::lower_bound(pairs_.begin(), pairs_.end(), original,
                             [](const Pair& pair, const Object* key) { return pair.first < key; });
        return it == pairs_.end() || it->first != original ? nullptr : it->second;
    }

  private:
    using Pair = std::pair<const Object*, Object*>;
    mutable std::vector<Pair> pairs_;
    mutable bool sorted_ = true;
};

}  // namespace engine
