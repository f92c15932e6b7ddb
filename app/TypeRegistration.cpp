/*
 * Fills the type registry and the content library with what the engine modules and the game
 * provide. Application calls it right after creating the runtime, before it reads the physics
 * settings, the build list or a scene.
 */
#include "app/TypeRegistration.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/async/AsyncTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/di/DiTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/services/Haptics.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"

namespace app {

void RegisterAllTypes(engine::TypeRegistry& types, engine::ContentLibrary& content) {
    engine::RegisterSceneTypes(types);
    engine::RegisterAsyncTypes(types);
    engine::RegisterDiTypes(types);
    engine::RegisterPhysicsTypes(types);
    engine::RegisterAnimationTypes(types);
    engine::RegisterRenderTypes(types);
    engine::RegisterUiTypes(types);
    engine::RegisterHapticTypes(types);
    engine::RegisterAudioTypes(types);
    // Asset loaders go to the content library instead of the registry, so a module with both needs
    // two calls.
    engine::RegisterAudioAssets(content);
    engine::RegisterAnimationAssets(content);
    engine::RegisterRenderAssets(content);
    engine::RegisterUiAssets(content);
    game::RegisterGameTypes(types);
}

}  // namespace app
