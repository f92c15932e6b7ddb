#pragma once

namespace engine {

// What a simulation object's user pointer points at (its user index says which).
inline constexpr int kBodyObject = 1;      // a BodyRecord
inline constexpr int kColliderObject = 2;  // a ColliderRecord

}  // namespace engine
