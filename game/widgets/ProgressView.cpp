/*
 * Turns a progress fraction into a fill amount or a width and moves the bar and its label there,
 * at once or by tween. The bar's full extent is measured once, on first use, and every later value
 * is a share of it. Bar and label have separate tweens, and the returned promise follows the bar's
 * alone.
 */
#include "game/widgets/ProgressView.h"

#include <algorithm>
#include <cmath>

#include "engine/async/Tweens.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/ElementMetrics.h"

namespace game {

void ProgressView::Initialize() {
    if (initalized) return;
    // Set before the checks, so a bar without a fill logs its error only once.
    initalized = true;
    if (!fill) {
        engine::Log::Error(TypeName(),
                           "'" + gameObject().Name() + "' has no fill rectangle: the bar stays as it is");
        return;
    }
    image = fill->GetComponent<engine::Image>();
    if (mode == Modes::Fill) {
        // Has to be read before the first update writes the fill amount, or the full extent would
        // be lost.
        fullWidth = image ? image->FillAmount() : 1.f;
        return;
    }
    const engine::Transform* parent = fill->transform().Parent();
    const auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    fullWidth = parentRect ? ElementMetrics::RectSize(*parentRect).x : fill->sizeDelta.x;
}

float ProgressView::FullWidth() {
    Initialize();
    return fullWidth;
}

engine::Promise<> ProgressView::UpdateProgress(float progress, bool instantly, bool ignoreMinimum) {
    Initialize();
    tween.Kill();
    textTween.Kill();
    // Comes before the fill check, so the label still counts when there is no bar to move.
    UpdateLabel(progress, instantly);
    if (!fill) return engine::Promise<>::Resolved();
    const float floor = ignoreMinimum ? 0.f : minimum;
    // With an authored fill of 0.8, progress 0.5 gives 0.4, raised to the minimum if that is
    // larger.
    if (mode == Modes::Fill) return UpdateFill(std::max(fullWidth * progress, floor), instantly);
    const float scaleX = fill->transform().LocalScale().x;
    // Divided by the rectangle's own scale so that the width seen comes out right: full width 200,
    // progress 0.5 and scale 2 give 50, drawn as 100. A zero scale counts as 1 to avoid dividing
    // by it. The minimum is compared after this, in unscaled units.
    const float width = fullWidth * progress / (scaleX != 0.f ? scaleX : 1.f);
    return UpdateSize(std::max(width, floor), instantly);
}

void ProgressView::UpdateLabel(float progress, bool instantly) {
    if (!text) return;
    if (instantly) {
        oldProgress = progress;
        text->SetText(GetText(progress));
        return;
    }
    engine::Ref<ProgressView> self(this);
    textTween = engine::Tween::FromTo([self] { return self ? self->oldProgress : 0.f; },
                                      [self](float f) {
                                          if (!self) return;
                                          // Stored at each step, so an update that interrupts the
                                          // count goes on from the number on show.
                                          self->oldProgress = f;
                                          if (self->text) self->text->SetText(self->GetText(f));
                                      },
                                      oldProgress, progress, duration)
                    .SetEase(ease)
                    .SetTarget(*this);
}

engine::Promise<> ProgressView::UpdateFill(float value, bool instantly) {
    if (!image) return engine::Promise<>::Resolved();
    if (instantly) {
        image->SetFillAmount(value);
        return engine::Promise<>::Resolved();
    }
    engine::Image* target = image.Get();
    tween = engine::Tween::To([target] { return target->FillAmount(); },
                              [target](float f) { target->SetFillAmount(f); }, value, duration)
                .SetEase(ease)
                .SetTarget(*target);
    return engine::Tweens::GetPromise(tween);
}

engine::Promise<> ProgressView::UpdateSize(float width, bool instantly) {
    engine::RectTransform* rect = fill.Get();
    if (instantly) {
        rect->sizeDelta.x = width;
        return engine::Promise<>::Resolved();
    }
    // The whole size is tweened with the present height as its target, so only the width changes.
    tween = engine::Tween::To([rect] { return rect->sizeDelta; },
                              [rect](const engine::vec2& size) { rect->sizeDelta = size; },
                              engine::vec2(width, rect->sizeDelta.y), duration)
                .SetEase(ease)
                .SetTarget(*rect);
    return engine::Tweens::GetPromise(tween);
}

std::string ProgressView::GetText(float f) const {
    // Rounds to the nearest percent: 0.256 gives "26%", where a plain cast would give 25.
    return std::to_string(static_cast<int>(std::lround(f * 100.f))) + "%";
}

void ProgressView::Register(engine::TypeRegistry& types) {
    types.Enum<Modes>("ProgressView.Modes", {{"Size", Modes::Size}, {"Fill", Modes::Fill}});
    types.Component<ProgressView>("ProgressView")
        .Field("mode", &ProgressView::mode)
        .Field("duration", &ProgressView::duration)
        .Field("ease", &ProgressView::ease)
        .Field("minimum", &ProgressView::minimum)
        .Field("fill", &ProgressView::fill)
        .Field("text", &ProgressView::text);
}

}  // namespace game
