#pragma once

#include <stdexcept>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine {

// Instantiating templates at a world position.
class ObjectTools {
  public:
    // Copies the template's object under `parent` and puts the copy at
    // `position`; with `transformationIsAdditive`, at `position` plus the
    // template's own world position, with the template's world rotation.
    // Returns the copy's counterpart of `original`.
    template <typename T>
    static T& Instantiate(const T& original, const vec3& position, Transform* parent = nullptr,
                          bool transformationIsAdditive = false) {
        GameObject& copy = engine::Instantiate(original.gameObject(), Under(parent));
        if (transformationIsAdditive) {
            copy.transform().SetPositionAndRotation(position + original.transform().Position(),
                                                    original.transform().Rotation());
        } else {
            copy.transform().SetPosition(position);
        }
        return CounterpartOf(original, copy);
    }
    // The same through a DI container, which injects every component of the copy.
    template <typename T>
    static T& InstantiatePrefabForComponent(Container& container, const T& original, const vec3& position,
                                            Transform* parent = nullptr) {
        GameObject& copy = container.InstantiatePrefab(original.gameObject(), Under(parent));
        copy.transform().SetPosition(position);
        return CounterpartOf(original, copy);
    }
    static GameObject& Instantiate(const GameObject& original, const vec3& position,
                                   Transform* parent = nullptr);

  private:
    static InstantiateOptions Under(Transform* parent) {
        InstantiateOptions options;
        options.parent = parent;
        return options;
    }

    // The component of `copy` in the place `original` has on its object.
    template <typename T>
    static T& CounterpartOf(const T& original, GameObject& copy) {
        static_assert(std::is_base_of_v<Component, T>);
        if constexpr (std::is_same_v<T, Transform>) {
            return copy.transform();
        } else {
            const auto& from = original.gameObject().Components();
            const auto& to = copy.Components();
            for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
                if (from[i].get() == &original) return dynamic_cast<T&>(*to[i]);
            }
            throw std::logic_error("the copy of '" + original.gameObject().Name() + "' lacks its component");
        }
    }
};

}  // namespace engine
