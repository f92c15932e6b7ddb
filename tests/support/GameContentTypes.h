#pragma once

#include "engine/animation/AnimationTypes.h"
#include "engine/async/AsyncTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/di/DiTypes.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"

namespace testing_support {

// Every module's content types, as the game registers them at start-up, and the shipped physics
// settings (the layer names the game's prefabs refer to). Registering a module again is harmless.
inline engine::PhysicsSettings RegisterGameTypesAndLoadPhysics(engine::Runtime& runtime,
                                                               engine::ContentErrors& errors) {
    auto& types = runtime.Types();
    engine::RegisterAsyncTypes(types);
    engine::RegisterDiTypes(types);
    engine::RegisterPhysicsTypes(types);
    engine::RegisterAnimationTypes(types);
    engine::RegisterRenderTypes(types);
    engine::RegisterUiTypes(types);
    engine::RegisterAudioTypes(types);
    game::RegisterGameTypes(types);
    return engine::PhysicsSettings::Load(runtime.Content(), errors);
}

}  // namespace testing_support
