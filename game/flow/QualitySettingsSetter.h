#pragma once

#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Switches the engine to the quality level authored for the platform when the scene starts.
class QualitySettingsSetter : public engine::Component {
  public:
    static void Register(engine::TypeRegistry& types);

    // Authored: indices into the engine's quality levels.
    int iOSQualityLevel = 0;
    int androidQualityLevel = 0;

    void OnCreate() override;
};

}  // namespace game
