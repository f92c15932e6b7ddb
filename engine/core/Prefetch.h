#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Asks for every cache line the `bytes` from `start` touch, so that they are on their way before
// they are read. The scans over a crowd's limbs (the animator's pose writes, the physics' look at
// every body) call this a few records ahead: they are bound by memory, not arithmetic. The start
// need not lie on a line.
inline void PrefetchBytes(const void* start, size_t bytes) {
    const auto first = reinterpret_cast<uintptr_t>(start);
    for (uintptr_t line = first & ~uintptr_t{63}; line < first + bytes; line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

// The first `bytes` of an object (all of it by default).
template <typename T>
void Prefetch(const T& object, size_t bytes = sizeof(T)) {
    PrefetchBytes(&object, bytes);
}

}  // namespace engine
