/*
 * Keeps the names of 32 layers beside one 32-bit mask per layer, and builds such a table from
 * authored JSON. Reading runs in stages: ReadEntry turns array items into Entry values, then the
 * names are placed, and only then are the ignore lists resolved through Find and applied through
 * SetCollides. That order lets an entry ignore a layer listed after it. SetCollides writes both
 * halves of a pair, which keeps the matrix symmetric.
 */
#include "engine/physics/PhysicsLayerTable.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/ContentReader.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

namespace {
constexpr uint32_t kAll = 0xFFFFFFFFu;

// Guards the array indexing and the bit shifts below: a shift by a negative amount or by 32 or
// more would be undefined on a uint32_t.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < PhysicsLayerTable::kCount;
}

// One authored entry before the names it refers to are resolved.
struct Entry {
    std::string name;
    std::vector<std::string> ignores;
    // Tells a present "ignores" key from an absent one, since an empty list alone can't.
    bool hasIgnores = false;
};

// On a wrong kind of value it reports the error and returns an entry with an empty name, so the
// caller still gets one entry per array item and positions keep matching layer numbers.
Entry ReadEntry(const nlohmann::json& v, ContentReader& r) {
    Entry entry;
    if (v.is_string()) {
        entry.name = v.get<std::string>();
        return entry;
    }
    if (!v.is_object()) {
        r.Error("expected a layer name or {\"name\": ..., \"ignores\": [...]}, got " +
                ContentReader::KindOf(v));
        return entry;
    }
    for (const auto& [key, value] : v.items()) {
        ContentReader::Scope s(r, key);
        if (key == "name") {
            FieldCodec<std::string>::Read(entry.name, value, r);
        } else if (key == "ignores") {
            // Set before the list is read, so even {"ignores": []} without a name is later
            // reported as an unnamed layer.
            entry.hasIgnores = true;
            FieldCodec<std::vector<std::string>>::Read(entry.ignores, value, r);
        } else {
            r.Error("unknown layer field '" + key + "' (a layer has \"name\" and \"ignores\")");
        }
    }
    return entry;
}
}  // namespace

// Slot 3 and the slots from 6 up stay empty, which marks them as unused.
PhysicsLayerTable::PhysicsLayerTable() {
    masks_.fill(kAll);
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

const std::string& PhysicsLayerTable::Name(int layer) const {
    // Gives the returned reference something that outlives the call when the layer is out of
    // range.
    static const std::string none;
    return ValidLayer(layer) ? names_[static_cast<size_t>(layer)] : none;
}

void PhysicsLayerTable::SetName(int layer, std::string name) {
    if (ValidLayer(layer)) names_[static_cast<size_t>(layer)] = std::move(name);
}

// Returns the lowest matching layer. The empty name matches nothing, because unused layers all
// share it.
int PhysicsLayerTable::Find(const std::string& name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (names_[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

bool PhysicsLayerTable::Collides(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (masks_[static_cast<size_t>(a)] >> b) & 1u;
}

// Clearing pair (2, 5) on a full table removes bit 5 from mask 2, giving 0xFFFFFFDF, and bit 2
// from mask 5, giving 0xFFFFFFFB. With a equal to b, both writes hit the same bit.
void PhysicsLayerTable::SetCollides(int a, int b, bool collides) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    auto set = [collides](uint32_t& mask, int bit) {
        mask = collides ? (mask | (1u << bit)) : (mask & ~(1u << bit));
    };
    set(masks_[static_cast<size_t>(a)], b);
    set(masks_[static_cast<size_t>(b)], a);
}

uint32_t PhysicsLayerTable::CollisionMask(int layer) const {
    return ValidLayer(layer) ? masks_[static_cast<size_t>(layer)] : 0u;
}

void PhysicsLayerTable::NameLayers() const {
    for (int i = 0; i < kCount; ++i) Layers::SetName(i, names_[static_cast<size_t>(i)]);
}

void FieldCodec<PhysicsLayerTable>::Read(PhysicsLayerTable& out, const nlohmann::json& v, ContentReader& r) {
    if (!v.is_array())
        return r.Error("expected an array of up to 32 layers, got " + ContentReader::KindOf(v));
    // SetName ignores layers out of range, so without this check surplus entries would vanish
    // silently.
    if (v.size() > static_cast<size_t>(PhysicsLayerTable::kCount)) {
        return r.Error("there are 32 layers, but " + std::to_string(v.size()) + " are listed");
    }
    std::vector<Entry> entries;
    for (size_t i = 0; i < v.size(); ++i) {
        ContentReader::Scope s(r, i);
        entries.push_back(ReadEntry(v[i], r));
    }
    PhysicsLayerTable table;
    // Drops the built-in names but keeps the all-colliding masks. Otherwise "Water" authored as
    // layer 2 would clash with the built-in layer 4.
    for (int i = 0; i < PhysicsLayerTable::kCount; ++i) table.SetName(i, "");
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].name;
        // Unnamed entries pass, as Find answers -1 for them. For a repeated name the first layer
        // keeps it and this slot stays empty.
        if (const int other = table.Find(name); other >= 0) {
            ContentReader::Scope s(r, i);
            r.Error("layer name '" + name + "' is already layer " + std::to_string(other));
            continue;
        }
        table.SetName(static_cast<int>(i), name);
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].hasIgnores) continue;
        ContentReader::Scope s(r, i);
        ContentReader::Scope ignores(r, "ignores");
        if (entries[i].name.empty()) r.Error("an unnamed layer cannot ignore other layers");
        for (size_t k = 0; k < entries[i].ignores.size(); ++k) {
            ContentReader::Scope item(r, k);
            const int other = table.Find(entries[i].ignores[k]);
            if (other < 0) {
                r.Error("no layer is named '" + entries[i].ignores[k] + "'");
                continue;
            }
            // One side is enough, since SetCollides updates both masks. A layer that lists itself
            // stops colliding with itself.
            table.SetCollides(static_cast<int>(i), other, false);
        }
    }
    // Assigned only here, so the early returns above leave `out` untouched, while errors in single
    // entries still produce a table.
    out = table;
}

}  // namespace engine
