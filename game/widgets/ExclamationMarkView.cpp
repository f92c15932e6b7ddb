/*
 * Scales a mark in, pulses it and scales it out, driven by a flag that Update compares with the
 * state it last acted on. The three motions share one tween handle, so starting one gives up the
 * last.
 */
#include "game/widgets/ExclamationMarkView.h"

#include "engine/async/Sequence.h"
#include "engine/async/TransformTweens.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

void ExclamationMarkView::OnCreate() {
    // Must be read before the scale is zeroed: each later target is a multiple of it.
    exclamationDefaultScale = transform().LocalScale();
    transform().SetLocalScale(engine::vec3(0.f));
}

void ExclamationMarkView::Update() {
    if (show == isShowing) return;
    isShowing = show;
    if (show) {
        Appear();
    } else {
        Disappear();
    }
}

void ExclamationMarkView::Appear() {
    exclamationTween.Kill();
    engine::Transform& t = transform();
    engine::Sequence pop = engine::Sequence::Create();
    pop.Append(engine::TransformTweens::Scale(t, exclamationDefaultScale * kPopScale, kPopDuration)
                   .SetEase(engine::Ease::OutExpo))
        .AppendInterval(kPopHold)
        .Append(engine::TransformTweens::Scale(t, exclamationDefaultScale, kPopDuration)
                    .SetEase(engine::Ease::OutBounce));
    engine::Ref<ExclamationMarkView> self(this);
    pop.SetTarget(t).OnComplete([self] {
        if (self) self->Pulse();
    });
    exclamationTween = pop;
}

void ExclamationMarkView::Pulse() {
    exclamationTween =
        engine::TransformTweens::Scale(transform(), exclamationDefaultScale * kPulseScale, kPulseDuration)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void ExclamationMarkView::Disappear() {
    // The pulse loops without end, so unless killed it would fight the shrink over the same scale.
    exclamationTween.Kill();
    exclamationTween =
        engine::TransformTweens::Scale(transform(), 0.f, kHideDuration).SetEase(engine::Ease::InBack);
}

void ExclamationMarkView::Register(engine::TypeRegistry& types) {
    types.Component<ExclamationMarkView>("ExclamationMarkView");
}

}  // namespace game
