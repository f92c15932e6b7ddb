#pragma once

#include "engine/services/Haptics.h"

namespace engine {
class TypeRegistry;
}

namespace game {

// What a repeating haptic plays and how often. Content names its fields
// "HapticType", "Interval" and "ScaledTime".
struct HapticLoopModel {
    engine::HapticType hapticType = engine::HapticType::LightImpact;
    float interval = 0.3f;   // seconds between pulses
    bool scaledTime = true;  // counts game time (slows in slow motion) rather than real time

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
