/*
 * Registers the audio component types with the engine's type registry in one call.
 */
#include "game/audio/SoundTypes.h"

#include "game/audio/GameSounds.h"
#include "game/audio/VolumeControlView.h"

namespace game {

void RegisterSoundTypes(engine::TypeRegistry& types) {
    GameSounds::Register(types);
    VolumeControlView::Register(types);
}

}  // namespace game
