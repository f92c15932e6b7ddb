#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Tuning of the bonus sequence at the finish gate, part of the Settings record.
struct FeverSettings {
    static void Register(engine::TypeRegistry& types);

    // Length of the sequence for a full fever meter, in seconds.
    float FeverMaxDuration = 0.f;
    // Minimum time between tap punches; also the delay between a punch's start and its hit.
    float FeverPunchIntervalMin = 0.f;
    // Interval of the automatic punches made without taps.
    float FeverPunchIntervalMax = 0.f;
    int CurrencyPerPunch = 0;
    // Meter level (0..1) needed to play the bonus.
    float minimumPercentage = 0.8f;
};

}  // namespace game
