/*
 * Turns authored layer masks into bits in two stages. Reading content stores either a raw number
 * or a list of names, and Value looks the names up on each call, so its result follows the layer
 * names known at that moment.
 */
#include "game/shared/LayerMask.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/ContentReader.h"
#include "engine/scene/Layers.h"

namespace game {

uint32_t LayerMask::Value() const {
    uint32_t mask = bits_;
    for (const std::string& name : names_) {
        const int layer = engine::Layers::NameToLayer(name);
        if (layer < 0) {
            engine::Log::Warning("LayerMask",
                                 "no physics layer is named \"" + name + "\"; it is left out of the mask");
            continue;
        }
        // Layer 3 adds 1 << 3, which is 8; a repeated name changes nothing.
        mask |= 1u << layer;
    }
    return mask;
}

}  // namespace game

namespace engine {

void FieldCodec<game::LayerMask>::Read(game::LayerMask& out, const nlohmann::json& value,
                                       ContentReader& reader) {
    // Negative and fractional numbers fail this test and end in the error below.
    if (value.is_number_unsigned()) {
        const auto bits = value.get<uint64_t>();
        // 4294967295 still fits; 4294967296 is refused.
        if (bits > 0xFFFFFFFFull)
            return reader.Error("a layer mask has 32 bits, got " + std::to_string(bits));
        out = game::LayerMask(static_cast<uint32_t>(bits));
        return;
    }
    if (!value.is_array()) {
        return reader.Error("expected a list of layer names or a mask number, got " +
                            ContentReader::KindOf(value));
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < value.size(); ++i) {
        ContentReader::Scope scope(reader, i);
        if (!value[i].is_string())
            return reader.Error("expected a layer name, got " + ContentReader::KindOf(value[i]));
        names.push_back(value[i].get<std::string>());
    }
    // Assigned only once the whole list has passed, so a bad entry leaves the old mask untouched.
    out = game::LayerMask(std::move(names));
}

}  // namespace engine
