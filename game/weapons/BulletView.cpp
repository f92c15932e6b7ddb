/*
 * Darkens a spent shot on the UI by starting one colour tween for each image found from this
 * object down.
 */
#include "game/weapons/BulletView.h"

#include "engine/async/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace game {

void BulletView::Consume() {
    for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>(true)) {
        engine::Ref<engine::Image> target(image);
        // The tween runs on after Consume returns, so its lambdas hold their own copy of the Ref;
        // the fade starts from the image's current colour.
        engine::Tween::To([target] { return target->Color(); },
                          [target](const engine::Color& color) { target->SetColor(color); },
                          engine::Colors::Black, ConsumeDuration)
            .SetTarget(*image);
    }
}

void BulletView::Register(engine::TypeRegistry& types) {
    types.Component<BulletView>("BulletView");
}

}  // namespace game
