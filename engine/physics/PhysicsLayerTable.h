#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/FieldCodecFwd.h"
#include "engine/scene/Layers.h"

namespace engine {

// The 32 layers' names and the collision matrix between them. Authored as an
// array of up to 32 entries, entry i naming layer i: a name ("" for an unused
// layer) or {"name": ..., "ignores": [names of layers it never touches]}. The
// matrix is symmetric: A ignoring B is the same as B ignoring A; every pair not
// ignored collides.
class PhysicsLayerTable {
  public:
    static constexpr int kCount = Layers::kCount;

    // The engine's built-in layers, all colliding with each other.
    PhysicsLayerTable();

    const std::string& Name(int layer) const;
    void SetName(int layer, std::string name);
    // -1 when no layer has the name.
    int Find(const std::string& name) const;

    bool Collides(int layerA, int layerB) const;
    void SetCollides(int layerA, int layerB, bool collides);
    // Bit b is set when `layer` collides with layer b.
    uint32_t CollisionMask(int layer) const;

    // Gives engine::Layers these names (unused layers lose theirs).
    void NameLayers() const;

  private:
    std::array<std::string, kCount> names_;
    std::array<uint32_t, kCount> masks_;
};

template <>
struct FieldCodec<PhysicsLayerTable> {
    static std::string Name() { return "physics layer table"; }
    static void Read(PhysicsLayerTable& out, const nlohmann::json& value, ContentReader& reader);
    static void Copy(PhysicsLayerTable& dst, const PhysicsLayerTable& src, const CloneMap&) { dst = src; }
};

}  // namespace engine
