#include "game/flow/QualitySettingsSetter.h"

#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"

namespace game {

void QualitySettingsSetter::OnCreate() {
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

}  // namespace game
