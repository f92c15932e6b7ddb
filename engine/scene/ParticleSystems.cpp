#include "engine/scene/ParticleSystems.h"

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ParticleEmitter.h"

namespace engine {

void ParticleSystems::ToggleEmissionRecursive(ParticleEmitter& system, bool enabled) {
    system.SetEmissionEnabled(enabled);
    const auto* component = dynamic_cast<const Component*>(&system);
    if (!component) return;
    // Guards switch their lasers' emitters every frame: the emitters found go through one list.
    thread_local std::vector<ParticleEmitter*> emitters;
    component->gameObject().GetComponentsInChildren(emitters, true);
    for (ParticleEmitter* emitter : emitters) {
        if (emitter != &system) emitter->SetEmissionEnabled(enabled);
    }
}

}  // namespace engine
