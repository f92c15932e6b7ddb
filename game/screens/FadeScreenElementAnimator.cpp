/*
 * Gives the inherited fade something to read and write alpha on, settled once at initialization.
 */
#include "game/screens/FadeScreenElementAnimator.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

void FadeScreenElementAnimator::OnInitialize() {
    AbstractFadeScreenElementAnimator::OnInitialize();
    // An authored image or group wins; target.target by itself just names the object to search.
    if (target.IsSet()) return;
    target = FadeTarget::For(target.target ? *target.target : gameObject());
}

void FadeScreenElementAnimator::Register(engine::TypeRegistry& types) {
    using Self = FadeScreenElementAnimator;
    auto type = types.Component<Self>("FadeScreenElementAnimator");
    RegisterFields(type)
        .Field("fade", static_cast<engine::vec2 Self::*>(&Self::fade))
        .Field("easeShow", static_cast<engine::Ease Self::*>(&Self::easeShow))
        .Field("easeHide", static_cast<engine::Ease Self::*>(&Self::easeHide))
        .Field("target", &Self::target);
}

}  // namespace game
