#pragma once

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioTypes.h"
#include "engine/render/RenderTypes.h"
#include "game/audio/GameSounds.h"
#include "game/screens/GameScreensWorld.h"
#include "game/shared/LevelFinishedSignal.h"

namespace sound_testing {

// The main scene's sound on the screens' test world: the engine's audio (recording only, no
// device), the shipped sound library, and GameSounds injected from the world's container.
struct SoundWorld : screens_testing::GameScreensWorld {
    engine::Audio audio;
    game::GameSounds* sounds = nullptr;

    SoundWorld() {
        // Text alignment names come with the render types; the volume prefab's labels use them.
        engine::RegisterRenderTypes(t.runtime.Types());
        engine::RegisterAudioTypes(t.runtime.Types());
        engine::RegisterAudioAssets(t.runtime.Content());
        bus.Declare<game::LevelFinishedSignal>().OptionalSubscriber();
        sounds = &container.InstantiateComponentOnNewGameObject<game::GameSounds>();
        Frames(1);
    }

    // The effects heard since the last clear, in order.
    std::vector<std::string> Effects() const {
        std::vector<std::string> names;
        for (const auto& play : audio.Played()) {
            if (play.bus == engine::AudioBus::Effects) names.push_back(play.name);
        }
        return names;
    }
};

}  // namespace sound_testing
