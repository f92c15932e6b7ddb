#pragma once

#include "engine/scene/Component.h"

namespace game {

// Switches the engine to the quality level authored for the platform when the scene starts.
class QualitySettingsSetter : public engine::Component {
  public:
    std::string_view TypeName() const override { return "QualitySettingsSetter"; }

    // Authored: indices into the engine's quality levels.
    int iOSQualityLevel = 0;
    int androidQualityLevel = 0;

    void OnCreate() override;
};

}  // namespace game
