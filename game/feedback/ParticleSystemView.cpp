/*
 * Plays a particle effect and hands its object to the pool with a delay worked out from the
 * systems' own timings. The two smooth endings differ in how they treat looping: one leaves a
 * looping effect alone, the other turns emission off first and then waits. Systems() lists the
 * emitters afresh on each call, so parts added or removed later are taken into account.
 */
#include "game/feedback/ParticleSystemView.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/PooledObject.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

engine::ParticleEmitter* ParticleSystemView::ParticleSystem() {
    if (!particleSystem) {
        auto* first = gameObject().GetComponentInChildren<engine::ParticleEmitter>(true);
        // The reference holds a Component, so the emitter is cast across to that type here and
        // back again on return.
        particleSystem = dynamic_cast<engine::Component*>(first);
    }
    return dynamic_cast<engine::ParticleEmitter*>(particleSystem.Get());
}

bool ParticleSystemView::PlayOnAwake() {
    const engine::ParticleEmitter* system = ParticleSystem();
    return system && system->PlayOnAwake();
}

void ParticleSystemView::OnEnable() {
    if (destroyAfterPlayOnAwake && PlayOnAwake()) PlayAndDestroySmoothly();
}

void ParticleSystemView::Play() {
    auto* system = dynamic_cast<engine::Component*>(ParticleSystem());
    if (!system) return;
    // Systems below the main one are part of the same effect and play with it.
    thread_local std::vector<engine::ParticleEmitter*> parts;
    system->gameObject().GetComponentsInChildren(parts, true);
    for (auto* part : parts) part->Play();
}

void ParticleSystemView::PlayAndDestroySmoothly() {
    Play();
    // A looping system has no end to wait for, so no removal is scheduled.
    if (AnyLooping()) return;
    DestroyAfter(LongestLifetime());
}

void ParticleSystemView::StopAndDestroySmoothly() {
    // Emission has to end before the countdown, or looping systems would still be putting out
    // particles when the object goes.
    for (engine::ParticleEmitter* system : Systems()) system->SetEmissionEnabled(false);
    DestroyAfter(LongestLifetime());
}

float ParticleSystemView::LongestLifetime() const {
    float longest = 0.f;
    for (const engine::ParticleEmitter* system : Systems()) {
        // A particle born at the very end of the duration still lives its full lifetime. Systems
        // of 1 + 0.5 s and 0.4 + 2 s give 2.4 s.
        longest = std::max(longest, system->Duration() + system->StartLifetime());
    }
    return longest;
}

const std::vector<engine::ParticleEmitter*>& ParticleSystemView::Systems() const {
    thread_local std::vector<engine::ParticleEmitter*> systems;
    gameObject().GetComponentsInChildren(systems, true);
    return systems;
}

bool ParticleSystemView::AnyLooping() const {
    return std::ranges::any_of(Systems(), [](const engine::ParticleEmitter* s) { return s->Looping(); });
}

void ParticleSystemView::DestroyAfter(float seconds) {
    engine::PooledObject::Release(gameObject(), seconds);
}

void ParticleSystemView::Register(engine::TypeRegistry& types) {
    types.Component<ParticleSystemView>("ParticleSystemView")
        .Field("destroyAfterPlayOnAwake", &ParticleSystemView::destroyAfterPlayOnAwake);
}

}  // namespace game
