#pragma once

#include <unordered_map>

#include "engine/scene/Object.h"

namespace engine {

// Original object -> its copy, for one Instantiate: references into the copied
// tree are redirected through it.
class CloneMap {
  public:
    void Add(const Object& original, Object& copy) { map_[&original] = &copy; }
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
