/*
 * Forwards effects to the current audio object, if there is one, and derives a strike's sound from
 * limb and power.
 */
#include "game/shared/SoundEffects.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "game/shared/SoundNames.h"

namespace game {

void SoundEffects::Play(std::string_view name, float pitch, float gain) {
    if (engine::Audio* audio = engine::Audio::Current()) audio->PlayEffect(name, pitch, gain);
}

void SoundEffects::Strike(std::string_view limb, float powerMultiplier) {
    const bool kick =
        limb.find("Foot") != std::string_view::npos || limb.find("Leg") != std::string_view::npos;
    // Power 0.3 gives pitch 1.06 and gain 0.72; power 1 gives 0.85 and 1. Pitch stops falling at
    // 1.5.
    const float pitch = std::clamp(1.15f - 0.3f * powerMultiplier, 0.7f, 1.1f);
    const float gain = std::clamp(0.6f + 0.4f * powerMultiplier, 0.6f, 1.f);
    Play(kick ? SoundNames::Kick : SoundNames::Punch, pitch, gain);
}

}  // namespace game
