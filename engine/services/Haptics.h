#pragma once

#include <cstdint>
#include <deque>
#include <functional>

namespace engine {

class TypeRegistry;

// The platform's haptic pulses, strongest last.
enum class HapticType { LightImpact, MediumImpact, HeavyImpact };

// How hard and how long a game controller rumbles for one pulse.
struct RumblePulse {
    float lowFrequency;   // 0..1, the heavy motor
    float highFrequency;  // 0..1, the light motor
    int milliseconds;
};

// Haptic pulses. Every pulse is recorded (tests read the record); when the
// window backend has connected a game controller, the pulse also rumbles it.
class Haptics {
  public:
    using Rumble = std::function<void(const RumblePulse&)>;

    struct Pulse {
        HapticType type;
        uint64_t frame;
        bool rumbled;  // reached a device
    };
    // The record keeps the most recent pulses only.
    static constexpr size_t kRecordLimit = 256;

    Haptics();
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    static Haptics* Current();

    void Play(HapticType type);
    static RumblePulse RumbleFor(HapticType type);

    // The backend's connection to a controller's rumble; an empty function disconnects.
    void SetRumble(Rumble rumble) { rumble_ = std::move(rumble); }
    bool HasRumble() const { return static_cast<bool>(rumble_); }

    const std::deque<Pulse>& Played() const { return played_; }
    uint64_t TotalPlayed() const { return total_; }
    void ClearRecord();

  private:
    Rumble rumble_;
    std::deque<Pulse> played_;
    uint64_t total_ = 0;
};

// Registers the HapticType enum ("LightImpact", "MediumImpact", "HeavyImpact") for content.
void RegisterHapticTypes(TypeRegistry& types);

}  // namespace engine
