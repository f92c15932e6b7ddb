/*
 * A single live instance publishes itself through a file-local pointer; Play looks up the pulse's
 * strength, passes it to the rumble callback if one is set, then logs it.
 */
#include "engine/services/Haptics.h"

#include <cassert>

#include "engine/core/Time.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {
Haptics* current = nullptr;
}

Haptics::Haptics() {
    assert(!current && "only one Haptics at a time");
    current = this;
}

Haptics::~Haptics() {
    // Current() returns null from here until another instance is constructed.
    current = nullptr;
}

Haptics* Haptics::Current() {
    return current;
}

RumblePulse Haptics::RumbleFor(HapticType type) {
    switch (type) {
        case HapticType::LightImpact:
            return {0.2f, 0.35f, 40};
        case HapticType::MediumImpact:
            return {0.5f, 0.6f, 60};
        case HapticType::HeavyImpact:
            return {0.9f, 1.f, 90};
    }
    // Reached only by a value outside the three enumerators; Play still records it.
    return {0.f, 0.f, 0};
}

void Haptics::Play(HapticType type) {
    const bool rumbled = static_cast<bool>(rumble_);
    if (rumbled) rumble_(RumbleFor(type));
    played_.push_back({type, Time::FrameCount(), rumbled});
    // The 257th pulse drops the oldest, so one pop per call suffices; total_ keeps counting past
    // the limit.
    if (played_.size() > kRecordLimit) played_.pop_front();
    ++total_;
}

// Leaves the rumble connection in place.
void Haptics::ClearRecord() {
    played_.clear();
    total_ = 0;
}

void RegisterHapticTypes(TypeRegistry& types) {
    types.Enum<HapticType>("HapticType", {{"LightImpact", HapticType::LightImpact},
                                          {"MediumImpact", HapticType::MediumImpact},
                                          {"HeavyImpact", HapticType::HeavyImpact}});
}

}  // namespace engine
