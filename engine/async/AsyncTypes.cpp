/*
 * Binds the names authored content uses to C++ enums and fields, so changing a string here changes
 * what content must spell.
 */
#include "engine/async/AsyncTypes.h"

#include "engine/async/AnimationCurve.h"
#include "engine/async/Ease.h"
#include "engine/async/ScaledAnimationCurve.h"
#include "engine/async/Timer.h"
#include "engine/async/TweenCore.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterAsyncTypes(TypeRegistry& types) {
    // Shares the table in Ease.cpp, so an ease added there is registered too.
    types.Enum<Ease>("Ease", EaseNames());
    types.Enum<LoopType>("LoopType", {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});
    types.Enum<UpdateMode>(
        "UpdateMode",
        {{"Scaled", UpdateMode::Scaled}, {"Unscaled", UpdateMode::Unscaled}, {"Fixed", UpdateMode::Fixed}});
    // Only the keys are a record; AnimationCurve is read by its own FieldCodec.
    types.Record<CurveKey>("CurveKey")
        .Field("time", &CurveKey::time)
        .Field("value", &CurveKey::value)
        .Field("inTangent", &CurveKey::inTangent)
        .Field("outTangent", &CurveKey::outTangent);
    ScaledAnimationCurve::Register(types);
    Timer::Register(types);
}

}  // namespace engine
