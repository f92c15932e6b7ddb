#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/FieldCodecFwd.h"

namespace game {

// A set of physics layers as a tuning record authors it: a list of layer names (["Default",
// "Ground"]) or the raw 32-bit mask. Names are looked up when the mask is read, so a record can be
// loaded before the physics settings have named the game's layers.
class LayerMask {
  public:
    LayerMask() = default;
    explicit LayerMask(uint32_t bits) : bits_(bits) {}
    explicit LayerMask(std::vector<std::string> layerNames) : names_(std::move(layerNames)) {}

    // The mask: the named layers' bits plus the raw bits. A name that no layer has is reported
    // as a warning and left out.
    uint32_t Value() const;
    const std::vector<std::string>& Names() const { return names_; }

  private:
    uint32_t bits_ = 0;
    std::vector<std::string> names_;
};

}  // namespace game

namespace engine {

template <>
struct FieldCodec<game::LayerMask> {
    static std::string Name() { return "layer mask"; }
    static void Read(game::LayerMask& out, const nlohmann::json& value, ContentReader& reader);
    static void Copy(game::LayerMask& dst, const game::LayerMask& src, const CloneMap&) { dst = src; }
};

}  // namespace engine
