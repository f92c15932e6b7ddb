/*
 * Applies an authored quality level once, in OnCreate. The level is checked first, and a bad one
 * is logged with the object's name and leaves the engine's current quality as it was.
 */
#include "game/flow/QualitySettingsSetter.h"

#include "engine/scene/TypeRegistry.h"

#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"

namespace game {

void QualitySettingsSetter::OnCreate() {
    // This check must stay ahead of the log line below, which indexes Names() with the level: a
    // negative value cast to size_t would become a huge index.
    if (!engine::QualitySettings::IsValid(androidQualityLevel)) {
        engine::Log::Error("QualitySettingsSetter", "'" + gameObject().Name() + "': no quality level " +
                                                        std::to_string(androidQualityLevel));
        return;
    }
    engine::QualitySettings::SetQualityLevel(androidQualityLevel, true);
    engine::Log::Info("QualitySettingsSetter",
                      "Setting quality level to: " + std::to_string(androidQualityLevel) + " (" +
                          engine::QualitySettings::Names()[static_cast<size_t>(androidQualityLevel)] + ")");
}

void QualitySettingsSetter::Register(engine::TypeRegistry& types) {
    types.Component<QualitySettingsSetter>("QualitySettingsSetter")
        .Field("iOSQualityLevel", &QualitySettingsSetter::iOSQualityLevel)
        .Field("androidQualityLevel", &QualitySettingsSetter::androidQualityLevel);
}

}  // namespace game
