#include "game/helpers/ParticleSystems.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ParticleEmitter.h"

namespace game {

void ParticleSystems::ToggleEmissionRecursive(engine::ParticleEmitter& system, bool enabled) {
    system.SetEmissionEnabled(enabled);
    const auto* component = dynamic_cast<const engine::Component*>(&system);
    if (!component) return;
    // Guards switch their lasers' emitters every frame: the emitters found go through one list.
    thread_local std::vector<engine::ParticleEmitter*> emitters;
    component->gameObject().GetComponentsInChildren(emitters, true);
    for (engine::ParticleEmitter* emitter : emitters) {
        if (emitter != &system) emitter->SetEmissionEnabled(enabled);
    }
}

}  // namespace game
