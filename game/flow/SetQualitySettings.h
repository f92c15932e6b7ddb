#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Switches the engine's rendering quality level when the scene starts, if the scene asks for one.
class SetQualitySettings : public engine::Component {
  public:
    static void Register(engine::TypeRegistry& types);

    // Authored.
    bool overrideQualityLevel = false;
    // An index into the engine's quality levels.
    int qualityLevel = 0;

    // The engine's quality levels as (name, index), in the engine's order.
    static std::vector<std::pair<std::string, int>> GetQualities();

    void OnCreate() override;
};

}  // namespace game
