/*
 * Animates a transform's scale between zero and the size recorded in OnInitialize. Show and Hide
 * both build their tween through ScaleTo and hand it to SetTween, while their instant branches
 * write the end scale directly and call Finish instead.
 */
#include "game/screens/ScaleScreenElementAnimator.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

void ScaleScreenElementAnimator::Register(engine::TypeRegistry& types) {
    using Self = ScaleScreenElementAnimator;
    auto type = types.Component<Self>("ScaleScreenElementAnimator");
    RegisterFields(type).Field("easeShow", &Self::easeShow).Field("easeHide", &Self::easeHide);
}

void ScaleScreenElementAnimator::OnInitialize() {
    AbstractBasicTweenScreenElementAnimator::OnInitialize();
    defaultScale = transform().LocalScale();
}

void ScaleScreenElementAnimator::Show(bool instantly) {
    if (instantly) {
        transform().SetLocalScale(defaultScale);
        Finish();
        return;
    }
    // ScaleTo starts from the current scale, so the element is put at zero first to grow from
    // nothing.
    transform().SetLocalScale(engine::vec3(0.f));
    SetTween(ScaleTo(defaultScale).SetEase(easeShow));
}

void ScaleScreenElementAnimator::Hide(bool instantly) {
    // The idle pulse writes the same scale: stop it where it stands, or it
    // would fight the shrink.
    engine::Tween::KillAll(TweenTarget());
    if (instantly) {
        transform().SetLocalScale(engine::vec3(0.f));
        Finish();
        return;
    }
    SetTween(ScaleTo(engine::vec3(0.f)).SetEase(easeHide));
}

// The tween reads its start from the transform, so a hide that begins at scale 1.2 in mid-pulse
// shrinks from 1.2 without a jump. It carries TweenTarget, the key by which Hide kills running
// tweens.
engine::Tween ScaleScreenElementAnimator::ScaleTo(const engine::vec3& end) const {
    engine::Transform* t = &transform();
    return engine::Tween::To([t] { return t->LocalScale(); },
                             [t](const engine::vec3& s) { t->SetLocalScale(s); }, end,
                             RealAnimationDuration())
        .SetTarget(TweenTarget());
}

}  // namespace game
