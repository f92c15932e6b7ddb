#pragma once

#include <algorithm>
#include <cstddef>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Picking from lists by clamped, looped or random index, and small searches.
// Picking from an empty list is an error of the caller, reported as
// std::out_of_range naming the operation.
class Collections {
  public:
    // Below 0 the first element, at or past the end the last.
    template <typename T>
    static const T& GetClamped(const std::vector<T>& list, int index) {
        RequireElements(list.size(), "GetClamped");
        return list[ClampedIndex(index, static_cast<int>(list.size()))];
    }
    // Past the end wraps around; any negative index gives the last element.
    template <typename T>
    static const T& GetLooped(const std::vector<T>& list, int index) {
        RequireElements(list.size(), "GetLooped");
        return list[LoopedIndex(index, static_cast<int>(list.size()))];
    }
    // A uniformly random element, from the engine's shared generator.
    template <typename T>
    static const T& GetRandom(const std::vector<T>& list) {
        RequireElements(list.size(), "GetRandom");
        return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
    }
    // The same element for the same seed and list, every time.
    template <typename T>
    static const T& GetRandom(const std::vector<T>& list, int seed) {
        RequireElements(list.size(), "GetRandom");
        std::mt19937 generator(static_cast<uint32_t>(seed));
        std::uniform_int_distribution<int> pick(0, static_cast<int>(list.size()) - 1);
        return list[static_cast<size_t>(pick(generator))];
    }
    // Two distinct elements in random order (all of them for shorter lists).
    template <typename T>
    static std::vector<T> GetRandoms(const std::vector<T>& list) {
        std::vector<std::pair<float, size_t>> order;
        for (size_t i = 0; i < list.size(); ++i) order.emplace_back(Random::Value(), i);
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> picked;
        for (size_t i = 0; i < order.size() && i < 2; ++i) picked.push_back(list[order[i].second]);
        return picked;
    }
    // Appends every T on the transform's object and its descendants.
    template <typename T>
    static void AddComponentsInChildren(std::vector<T*>& list, const Transform& transform,
                                        bool includeInactiveChildren = false) {
        const auto found =
            transform.gameObject().template GetComponentsInChildren<T>(includeInactiveChildren);
        list.insert(list.end(), found.begin(), found.end());
    }
    // The position of the first element that satisfies `predicate`, or -1.
    template <typename Sequence, typename Predicate>
    static int IndexOf(const Sequence& sequence, Predicate predicate) {
        int index = 0;
        for (const auto& element : sequence) {
            if (predicate(element)) return index;
            ++index;
        }
        return -1;
    }

    static int ClampedIndex(int index, int count) { return std::clamp(index, 0, count - 1); }
    static int LoopedIndex(int index, int count) {
        if (index < 0) return count - 1;
        return index < count ? index : index % count;
    }

  private:
    static void RequireElements(size_t count, const char* operation) {
        if (count == 0) throw std::out_of_range(std::string(operation) + " on an empty list");
    }
};

}  // namespace engine
