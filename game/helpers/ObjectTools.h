#pragma once

#include <stdexcept>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace game {

// Instantiating templates at a world position.
class ObjectTools {
  public:
    // Copies the template's object under `parent` and puts the copy at
    // `position`; with `transformationIsAdditive`, at `position` plus the
    // template's own world position, with the template's world rotation.
    // Returns the copy's counterpart of `original`.
    template <typename T>
    static T& Instantiate(const T& original, const engine::vec3& position,
                          engine::Transform* parent = nullptr, bool transformationIsAdditive = false) {
        engine::GameObject& copy = engine::Instantiate(original.gameObject(), Under(parent));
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
    static T& InstantiatePrefabForComponent(engine::Container& container, const T& original,
                                            const engine::vec3& position,
                                            engine::Transform* parent = nullptr) {
        engine::GameObject& copy = container.InstantiatePrefab(original.gameObject(), Under(parent));
        copy.transform().SetPosition(position);
        return CounterpartOf(original, copy);
    }
    static engine::GameObject& Instantiate(const engine::GameObject& original, const engine::vec3& position,
                                           engine::Transform* parent = nullptr);

  private:
    static engine::InstantiateOptions Under(engine::Transform* parent) {
        engine::InstantiateOptions options;
        options.parent = parent;
        return options;
    }

    // The component of `copy` in the place `original` has on its object.
    template <typename T>
    static T& CounterpartOf(const T& original, engine::GameObject& copy) {
        static_assert(std::is_base_of_v<engine::Component, T>);
        if constexpr (std::is_same_v<T, engine::Transform>) {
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

}  // namespace game
