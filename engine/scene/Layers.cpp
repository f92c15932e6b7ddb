/*
 * Keeps one table of 32 layer names for the whole process and translates between names, indices
 * and bit masks. Lookups and edits share that table, so a rename affects the next lookup, while
 * masks built earlier keep their bits.
 */
#include "engine/scene/Layers.h"

namespace engine {

std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match slot 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        if (names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return Names()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return;
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::ResetNames() {
    auto& names = Names();
    names = {};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        const int layer = NameToLayer(n);
        // Unknown names add no bit: "Default" and "UI" give 1 | 32 = 33. The unsigned 1 keeps the
        // shift defined for layer 31.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace engine
