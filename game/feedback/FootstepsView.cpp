/*
 * Fades a row of footprint sprites by writing their alpha. OnCreate hides and sorts the sprites
 * and prepares one replayable sequence for each, which needs the settings, so Inject has to come
 * first. TogglePlay runs a common fade over the whole row and, when starting, launches
 * PlayRoutine, which hands one index after another to LightUp. The routine is never cancelled
 * directly: it watches isPlaying and routineGeneration and ends by itself.
 */
#include "game/feedback/FootstepsView.h"

#include <algorithm>

#include "engine/async/Sequence.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/shared/Settings.h"

namespace game {

namespace {

engine::Color White(float alpha) {
    return {1.f, 1.f, 1.f, alpha};
}

engine::Tween AlphaTo(engine::SpriteRenderer& sprite, float alpha, float duration) {
    engine::Tween tween = engine::Tween::To([&sprite] { return sprite.color.a; },
                                            [&sprite](float a) { sprite.color = White(a); }, alpha, duration);
    tween.SetTarget(sprite);
    return tween;
}

}  // namespace

void FootstepsView::Inject(engine::Injector& injector) {
    settings = &injector.Resolve<Settings>();
}

void FootstepsView::OnCreate() {
    auto sprites = gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true);
    // The order of this list is the order of lighting. A stable sort keeps sprites with equal z in
    // the order the search returned them.
    std::ranges::stable_sort(sprites, {},
                             [](const engine::SpriteRenderer* s) { return s->transform().Position().z; });
    footsteps.clear();
    lightUps.clear();
    for (engine::SpriteRenderer* sprite : sprites) {
        sprite->color = White(0.f);
        footsteps.emplace_back(sprite);
        // Without settings the sprites are still collected and hidden, but lightUps stays empty,
        // so the two lists can differ in length.
        if (!settings) continue;
        engine::Sequence lightUp = engine::Sequence::Prepare();
        lightUp.Append(AlphaTo(*sprite, 1.f, settings->footstepAppearDuration))
            .AppendInterval(settings->footstepStayDuration)
            .Append(AlphaTo(*sprite, settings->footstepMinimumAlpha, settings->footstepDisappearDuration))
            .SetTarget(*sprite);
        lightUps.push_back(std::move(lightUp));
    }
}

void FootstepsView::TogglePlay(bool play) {
    if (!settings) {
        engine::Log::Error(TypeName(), "no Settings were handed in; the footprints stay hidden");
        return;
    }
    isPlaying = play;
    // The flag alone cannot end an old routine: after a stop and a restart within one interval it
    // wakes to find isPlaying true again, and two routines would light prints. The changed number
    // makes the older one leave its loop.
    ++routineGeneration;
    toggleFade.Kill();
    for (const auto& footstep : footsteps) {
        if (footstep) engine::Tween::KillAll(*footstep);
    }
    const float trace = settings->footstepMinimumAlpha;
    // Starting lifts every footprint from nothing to the trace; stopping fades
    // each from where its own animation left it, so none blinks out.
    const std::vector<float> from = play ? std::vector<float>(footsteps.size(), 0.f) : CurrentAlphas();
    // The fade writes its alphas through one list made here, not one a frame.
    toggleFade = engine::Tween::To(
        [] { return 0.f; },
        [this, from, play, trace, alphas = std::vector<float>(from.size())](float t) mutable {
            for (size_t i = 0; i < from.size(); ++i) {
                // With a trace of 0.2, halfway through a start gives 0.1; a print stopped at 0.8
                // is at 0.4 by then.
                alphas[i] = play ? trace * t : from[i] * (1.f - t);
            }
            SetAllAlphas(alphas);
        },
        1.f, kToggleFadeDuration);
    toggleFade.SetTarget(*this);
    // An empty list must not reach the routine, whose index is taken modulo the list's size.
    if (play && !footsteps.empty()) StartTask(PlayRoutine(routineGeneration));
}

engine::Task FootstepsView::PlayRoutine(int generation) {
    for (size_t i = 0; isPlaying && generation == routineGeneration; ++i) {
        LightUp(i % footsteps.size());
        co_await engine::WaitForSeconds{settings->footstepInterval};
    }
}

void FootstepsView::LightUp(size_t index) {
    engine::SpriteRenderer* footstep = footsteps[index].Get();
    if (!footstep || index >= lightUps.size()) return;
    // Prints come round again: four of them at an interval of 0.3 s repeat after 1.2 s. Whatever
    // still animates this sprite is ended first, so two animations do not write its alpha
    // together.
    engine::Tween::KillAll(*footstep);
    lightUps[index].Restart();
}

std::vector<float> FootstepsView::CurrentAlphas() const {
    std::vector<float> alphas;
    // A destroyed sprite still gets an entry, which keeps the indices in step with footsteps.
    for (const auto& footstep : footsteps) alphas.push_back(footstep ? footstep->color.a : 0.f);
    return alphas;
}

void FootstepsView::SetAllAlphas(const std::vector<float>& alphas) {
    for (size_t i = 0; i < footsteps.size() && i < alphas.size(); ++i) {
        if (engine::SpriteRenderer* footstep = footsteps[i].Get()) footstep->color = White(alphas[i]);
    }
}

void FootstepsView::Register(engine::TypeRegistry& types) {
    types.Component<FootstepsView>("FootstepsView");
}

}  // namespace game
