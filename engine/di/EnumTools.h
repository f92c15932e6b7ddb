#pragma once

#include <stdexcept>
#include <type_traits>

#include "engine/core/Random.h"
#include "engine/di/TypeNames.h"
#include "engine/scene/EnumNames.h"

namespace engine {

class EnumTools {
  public:
    // A uniformly random declared value of a registered enumeration (the
    // engine's shared generator); std::logic_error for an unregistered one.
    template <typename E>
    static E RandomEnumValue() {
        static_assert(std::is_enum_v<E>);
        const auto values = EnumNames<E>::Values();
        if (values.empty()) {
            throw std::logic_error("RandomEnumValue: " + TypeNames::Of<E>() + " has no registered values");
        }
        return values[static_cast<size_t>(Random::Range(0, static_cast<int>(values.size())))];
    }
};

}  // namespace engine
