/*
 * Tweens the alpha of the image on its own object between zero and the alpha first found there.
 * Fade does nothing unless the requested state differs from the last one, which starts as not
 * faded.
 */
#include "game/widgets/FadeView.h"

#include "engine/async/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace game {

engine::Image* FadeView::FindImage() {
    if (!image) {
        image = GetComponent<engine::Image>();
        // Taken once, before a fade can change it, so it stays the authored alpha.
        if (image) fadeAlpha = image->Color().a;
    }
    return image.Get();
}

void FadeView::SetAlpha(float alpha) const {
    engine::Color color = image->Color();
    color.a = alpha;
    image->SetColor(color);
}

void FadeView::Fade(bool value, float duration) {
    if (value == fade) return;
    fade = value;
    engine::Image* picture = FindImage();
    if (!picture) return;
    // Also drops a pending fade-out, whose completion would switch the object off during a new
    // fade-in.
    engine::Tween::KillAll(*picture);
    gameObject().SetActive(true);
    // With an authored alpha of 0.6, fading in runs 0 to 0.6 and fading out 0.6 to 0.
    const float from = value ? 0.f : fadeAlpha;
    const float to = value ? fadeAlpha : 0.f;
    engine::Ref<FadeView> self(this);
    engine::Tween tween = engine::Tween::FromTo([self] { return self ? self->image->Color().a : 0.f; },
                                                [self](float a) {
                                                    if (self) self->SetAlpha(a);
                                                },
                                                from, to, duration)
                              .SetTarget(*picture);
    if (value) return;
    tween.OnComplete([self] {
        if (self) self->gameObject().SetActive(false);
    });
}

void FadeView::Register(engine::TypeRegistry& types) {
    types.Component<FadeView>("FadeView");
}

}  // namespace game
