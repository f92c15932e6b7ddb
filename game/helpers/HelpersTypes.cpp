#include "game/helpers/HelpersTypes.h"

#include "engine/async/AsyncTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "game/helpers/AnimationCurvePlayer.h"
#include "game/helpers/ColliderRelay.h"
#include "game/helpers/RealTransform.h"
#include "game/helpers/ScaledAnimationCurve.h"
#include "game/helpers/Timer.h"

namespace game {

void RegisterHelpersTypes(engine::TypeRegistry& types) {
    engine::RegisterAsyncTypes(types);
    types.Record<ScaledAnimationCurve>("ScaledAnimationCurve")
        .Field("animationCurve", &ScaledAnimationCurve::animationCurve)
        .Field("x", &ScaledAnimationCurve::x)
        .Field("y", &ScaledAnimationCurve::y)
        .Field("labelX", &ScaledAnimationCurve::labelX)
        .Field("labelY", &ScaledAnimationCurve::labelY);
    types.Enum<AnimationCurvePlayer::Modes>("AnimationCurvePlayer.Modes",
                                            {{"Scaled", AnimationCurvePlayer::Modes::Scaled},
                                             {"Unscaled", AnimationCurvePlayer::Modes::Unscaled},
                                             {"Fixed", AnimationCurvePlayer::Modes::Fixed}});
    types.Component<AnimationCurvePlayer>("AnimationCurvePlayer")
        .Field("scaledAnimationCurve", &AnimationCurvePlayer::scaledAnimationCurve)
        .Field("mode", &AnimationCurvePlayer::mode);
    types.Component<Timer>("Timer")
        .Property("duration", &Timer::Duration, &Timer::SetDuration)
        .Property("scaledTime", &Timer::ScaledTime, &Timer::SetScaledTime);
    types.Component<RealTransform>("RealTransform");
    types.Component<ColliderRelay>("ColliderRelay");
}

}  // namespace game
