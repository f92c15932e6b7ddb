/*
 * Loops a scale tween between the transform's resting scale and a multiple of it. OnInitialize
 * records the resting scale, OnStart builds the tween from it, and OnReset stops the tween and
 * puts that scale back.
 */
#include "game/screens/ScaleIdleAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// The rectangle when there is one, so that a move animator that kills the
// tweens of its rectangle stops the pulse too.
const engine::Object& PulseTarget(const engine::Component& self) {
    if (const auto* rect = self.GetComponent<engine::RectTransform>()) return *rect;
    return self.transform();
}

}  // namespace

void ScaleIdleAnimation::Register(engine::TypeRegistry& types) {
    types.Component<ScaleIdleAnimation>("ScaleIdleAnimation")
        .Field("isEnabled", static_cast<bool ScaleIdleAnimation::*>(&ScaleIdleAnimation::isEnabled))
        .Field("sizeMultiplier", &ScaleIdleAnimation::sizeMultiplier)
        .Field("duration", &ScaleIdleAnimation::duration);
}

void ScaleIdleAnimation::OnInitialize() {
    defaultScale = transform().LocalScale();
}

void ScaleIdleAnimation::OnStart() {
    engine::Transform* t = &transform();
    // With a resting scale of 1 and the default fields, the scale goes 1 to 1.5 in 0.5 s and back
    // in the next 0.5 s; the loop count of -1 repeats this until the tween is killed.
    tween = engine::Tween::To([t] { return t->LocalScale(); },
                              [t](const engine::vec3& s) { t->SetLocalScale(s); },
                              defaultScale * sizeMultiplier, duration)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetUnscaled(Unscaled())
                .SetTarget(PulseTarget(*this));
}

void ScaleIdleAnimation::OnReset() {
    // Killed before the scale is restored, since a live tween would write over it on its next
    // step.
    tween.Kill();
    transform().SetLocalScale(defaultScale);
}

}  // namespace game
