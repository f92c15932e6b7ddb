/*
 * Registers the scene and async types and then this module's own enum and component, so that
 * content can refer to them by name. The enum goes in ahead of the component whose mode field has
 * that type.
 */
#include "game/helpers/HelpersTypes.h"

#include "engine/async/AsyncTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "game/helpers/AnimationCurvePlayer.h"

namespace game {

void RegisterHelpersTypes(engine::TypeRegistry& types) {
    engine::RegisterSceneTypes(types);
    engine::RegisterAsyncTypes(types);
    types.Enum<AnimationCurvePlayer::Modes>("AnimationCurvePlayer.Modes",
                                            {{"Scaled", AnimationCurvePlayer::Modes::Scaled},
                                             {"Unscaled", AnimationCurvePlayer::Modes::Unscaled},
                                             {"Fixed", AnimationCurvePlayer::Modes::Fixed}});
    AnimationCurvePlayer::Register(types);
}

}  // namespace game
