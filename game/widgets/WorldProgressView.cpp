/*
 * Turns the world controller's level counts into a fraction for the progress bar and dresses the
 * two ends of the bar with world icons and names. The Set methods make the bar jump, the Update
 * methods return a promise for an animated change, and both go through Bar to the ProgressView.
 * PlayContinueAnimation leaves the bar alone and works on a temporary copy of the next world's
 * icon. Inject must have run before progress or styles are asked for.
 */
#include "game/widgets/WorldProgressView.h"

#include <algorithm>

#include "engine/async/PromiseTools.h"
#include "engine/async/Sequence.h"
#include "engine/async/TransformTweens.h"
#include "engine/async/Tween.h"
#include "engine/di/Injector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/shared/Settings.h"
#include "game/shared/WorldStylingModel.h"
#include "game/widgets/ProgressView.h"
#include "game/worlds/WorldController.h"

namespace game {

void WorldProgressView::Inject(engine::Injector& injector) {
    settings = &injector.Resolve<Settings>();
    worldController = &injector.Resolve<WorldController>();
}

float WorldProgressView::CurrentProgress() const {
    // At least 1, so that a world without levels does not divide by zero. With 3 of 8 levels
    // completed the result is 0.375.
    const int levels = std::max(1, worldController->LevelsInCurrentWorld());
    return static_cast<float>(worldController->LevelsCompletedSinceNewWorld()) / static_cast<float>(levels);
}

float WorldProgressView::PreviousProgress() const {
    const int levels = std::max(1, worldController->LevelsInCurrentWorld());
    // Held at 0 for a world that has just begun, where the subtraction would give -1. With 3 of 8
    // levels completed the result is 2 / 8 = 0.25.
    const int previous = std::max(worldController->LevelsCompletedSinceNewWorld() - 1, 0);
    return static_cast<float>(previous) / static_cast<float>(levels);
}

const WorldStylingModel& WorldProgressView::NextWorldStyle() const {
    // With no worlds in the settings both ends of the bar show the current style.
    if (settings->worlds.empty()) return worldController->CurrentWorldStyle();
    const int count = static_cast<int>(settings->worlds.size());
    // The last world is followed by the first: with 5 worlds, index 4 gives 0. Adding count before
    // the second remainder keeps a negative index in range, as C++ remainders take the sign of the
    // dividend: -3 gives -2, then 3.
    const int next = ((worldController->WorldIndex() + 1) % count + count) % count;
    return settings->worlds[static_cast<size_t>(next)];
}

void WorldProgressView::UpdateIconsAndLabels() {
    ShowWorld(worldStart.Get(), worldStartText.Get(), worldController->CurrentWorldStyle());
    ShowWorld(worldEnd.Get(), worldEndText.Get(), NextWorldStyle());
}

void WorldProgressView::ShowWorld(engine::Image* icon, engine::Text* label, const WorldStylingModel& style) {
    if (icon) {
        // A style without an icon leaves the sprite already shown but still tints it.
        if (style.icon) icon->SetSprite(style.icon);
        icon->SetColor(style.accentColor);
    }
    if (!label) return;
    const auto* localization = engine::Localization::Current();
    // A title "Desert" is looked up as "Worlds/Desert"; without a localization the bare title is
    // shown.
    label->SetText(localization ? localization->Translate("Worlds/" + style.title) : style.title);
}

engine::Promise<> WorldProgressView::Bar(float progress, bool instantly, bool ignoreMinimum) {
    // Without a bar the promise is already resolved, so callers waiting for the animation carry
    // on.
    if (!progressView) return engine::Promise<>::Resolved();
    return progressView->UpdateProgress(progress, instantly, ignoreMinimum);
}

void WorldProgressView::SetToCurrent(bool ignoreMinimum) {
    Bar(CurrentProgress(), true, ignoreMinimum).Done();
}

void WorldProgressView::SetToLast(bool ignoreMinimum) {
    Bar(PreviousProgress(), true, ignoreMinimum).Done();
}

void WorldProgressView::SetTo(float progress) {
    Bar(progress, true, false).Done();
}

engine::Promise<> WorldProgressView::UpdateToCurrent() {
    return UpdateFromTo(PreviousProgress(), CurrentProgress());
}

engine::Promise<> WorldProgressView::UpdateFromTo(float startProgress, float endProgress) {
    // The jump is instant, so only the animated part that follows is returned to the caller.
    Bar(startProgress, true, true).Done();
    return UpdateTo(endProgress);
}

engine::Promise<> WorldProgressView::UpdateTo(float endProgress) {
    return Bar(endProgress, false, false);
}

engine::Promise<> WorldProgressView::PlayContinueAnimation() {
    // Without an icon the promise still takes the full time, which keeps the caller's timing the
    // same.
    if (!worldEnd) return engine::PromiseTools::Duration(kContinueDuration);
    engine::InstantiateOptions options;
    // The copy hangs under this widget, not under the icon's own parent, so it is given the icon's
    // world position here and its local scale below.
    options.parent = &transform();
    options.position = worldEnd->transform().Position();
    engine::GameObject& clone = engine::Instantiate(worldEnd->gameObject(), options);
    clone.transform().SetLocalScale(worldEnd->transform().LocalScale());
    engine::TransformTweens::Scale(clone.transform(), clone.transform().LocalScale() * kContinueScale,
                                   kContinueDuration)
        .SetEase(engine::Ease::OutExpo);
    if (auto* image = clone.GetComponent<engine::Image>()) {
        // Only the alpha is changed; the colour is read afresh at each step, so the world's tint
        // stays as it was copied.
        engine::Tween::To([image] { return image->Color().a; },
                          [image](float a) {
                              engine::Color color = image->Color();
                              color.a = a;
                              image->SetColor(color);
                          },
                          0.f, kContinueDuration)
            .SetTarget(*image);
    }
    // The copy can be gone before the time is up, for instance together with this widget, so the
    // callback checks a Ref instead of keeping a plain pointer.
    engine::Ref<engine::GameObject> copy(&clone);
    return engine::PromiseTools::Duration(kContinueDuration).Then([copy] {
        if (copy) engine::Destroy(*copy);
    });
}

void WorldProgressView::Register(engine::TypeRegistry& types) {
    types.Component<WorldProgressView>("WorldProgressView")
        .Field("progressView", &WorldProgressView::progressView)
        .Field("worldStart", &WorldProgressView::worldStart)
        .Field("worldEnd", &WorldProgressView::worldEnd)
        .Field("worldStartText", &WorldProgressView::worldStartText)
        .Field("worldEndText", &WorldProgressView::worldEndText);
}

}  // namespace game
