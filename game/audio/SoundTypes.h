#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// GameSounds and the settings panel's VolumeControlView.
void RegisterSoundTypes(engine::TypeRegistry& types);

}  // namespace game
