#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/FieldCodecFwd.h"

namespace engine {

// Axes along which a body may not move or about which it may not turn (world
// axes). Flags combine: a character that turns only about up freezes rotation
// about X and Z. Authored as a list of names: ["FreezeRotationX", "FreezeRotationZ"].
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<unsigned>(a) &
                                             static_cast<unsigned>(RigidbodyConstraints::FreezeAll));
}
// True when every flag of `flags` is set in `value`.
constexpr bool HasFlags(RigidbodyConstraints value, RigidbodyConstraints flags) {
    return (value & flags) == flags;
}

// Reads a list of constraint names (or one name) and writes them back as a list.
template <>
struct FieldCodec<RigidbodyConstraints> {
    static std::string Name() { return "list of rigidbody constraints"; }
    static void Read(RigidbodyConstraints& out, const nlohmann::json& value, ContentReader& reader);
    static void Copy(RigidbodyConstraints& dst, const RigidbodyConstraints& src, const CloneMap&) {
        dst = src;
    }
    // The authored name of one flag combination ("" when it has none).
    static bool Parse(const std::string& name, RigidbodyConstraints& out);
    static std::string List();
};

}  // namespace engine
