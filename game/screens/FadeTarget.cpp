/*
 * Puts one alpha value in front of two kinds of component. Reading and writing both prefer the
 * image over the group, so a read sees what the last write set.
 */
#include "game/screens/FadeTarget.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

FadeTarget FadeTarget::For(engine::GameObject& object) {
    FadeTarget made;
    made.target = &object;
    made.image = object.GetComponent<engine::Image>();
    made.canvasGroup = object.GetComponent<engine::CanvasGroup>();
    // An image alone is enough; a group is added when the object has neither.
    if (!made.IsSet()) made.canvasGroup = &object.AddComponent<engine::CanvasGroup>();
    return made;
}

bool FadeTarget::IsSet() const {
    return image || canvasGroup;
}

float FadeTarget::Alpha() const {
    if (image) return image->Color().a;
    // With nothing to fade, this reports fully opaque and SetAlpha does nothing.
    return canvasGroup ? canvasGroup->Alpha() : 1.f;
}

void FadeTarget::SetAlpha(float alpha) {
    if (image) {
        // The colour is changed on a copy, then handed back whole through SetColor.
        engine::Color color = image->Color();
        color.a = alpha;
        image->SetColor(color);
        return;
    }
    if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

void FadeTarget::Register(engine::TypeRegistry& types) {
    types.Record<FadeTarget>("FadeTarget")
        .Field("target", &FadeTarget::target)
        .Field("image", &FadeTarget::image)
        .Field("canvasGroup", &FadeTarget::canvasGroup);
}

}  // namespace game
