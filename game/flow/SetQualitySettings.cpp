/*
 * Applies an authored quality level in OnCreate when the scene opts in, and lists the engine's
 * levels as name and index pairs. Both sides use the same numbering, so an index from GetQualities
 * can be stored as qualityLevel.
 */
#include "game/flow/SetQualitySettings.h"

#include "engine/scene/TypeRegistry.h"

#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"

namespace game {

std::vector<std::pair<std::string, int>> SetQualitySettings::GetQualities() {
    std::vector<std::pair<std::string, int>> qualities;
    const auto& names = engine::QualitySettings::Names();
    // The position in Names() is the level's index: with three names the pairs carry 0, 1 and 2.
    for (size_t i = 0; i < names.size(); ++i) qualities.emplace_back(names[i], static_cast<int>(i));
    return qualities;
}

void SetQualitySettings::OnCreate() {
    if (!overrideQualityLevel) return;
    // Rejects the level before it is used to index Names() further down. On failure the current
    // quality stays, and the log gives the number of levels the engine has.
    if (!engine::QualitySettings::IsValid(qualityLevel)) {
        engine::Log::Error("SetQualitySettings", "'" + gameObject().Name() + "': no quality level " +
                                                     std::to_string(qualityLevel) + " (the engine has " +
                                                     std::to_string(engine::QualitySettings::Names().size()) +
                                                     ")");
        return;
    }
    engine::Log::Info("SetQualitySettings",
                      "Setting quality level to: " + std::to_string(qualityLevel) + " (" +
                          engine::QualitySettings::Names()[static_cast<size_t>(qualityLevel)] + ")");
    engine::QualitySettings::SetQualityLevel(qualityLevel, true);
}

void SetQualitySettings::Register(engine::TypeRegistry& types) {
    types.Component<SetQualitySettings>("SetQualitySettings")
        .Field("overrideQualityLevel", &SetQualitySettings::overrideQualityLevel)
        .Field("qualityLevel", &SetQualitySettings::qualityLevel);
}

}  // namespace game
