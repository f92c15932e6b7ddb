#pragma once

#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/FieldCodecFwd.h"
#include "game/camera/CameraShakes.h"
#include "game/camera/ShakeModel.h"

namespace engine {
class TypeRegistry;
}

namespace game {

using ShakePresets = std::map<CameraShakes, ShakeModel>;

// The camera's tuning, authored in content/settings/CameraSettings.json: the
// shake presets by name. Every preset exists from construction, so content
// only lists the ones it retunes.
struct CameraSettings {
    ShakePresets shakes = DefaultShakes();

    static ShakePresets DefaultShakes();
    static void Register(engine::TypeRegistry& types);
};

}  // namespace game

// Shake presets are authored as an object keyed by preset name:
//   "shakes": { "Light": { "Duration": 0.5, "Strength": 0.2 }, "Medium": { ... } }
// A listed preset starts from its current values, so a partial entry retunes
// only the fields it names. Unknown names and out-of-range values are errors.
template <>
struct engine::FieldCodec<game::ShakePresets> {
    static std::string Name() { return "shake presets by name"; }
    static void Read(game::ShakePresets& out, const nlohmann::json& value, ContentReader& reader);
    static void Copy(game::ShakePresets& dst, const game::ShakePresets& src, const CloneMap&) { dst = src; }

  private:
    static void Validate(const game::ShakeModel& shake, ContentReader& reader);
};
