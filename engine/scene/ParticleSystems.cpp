#include "engine/scene/ParticleSystems.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ParticleEmitter.h"

namespace engine {

void ParticleSystems::ToggleEmissionRecursive(ParticleEmitter& system, bool enabled) {
    system.SetEmissionEnabled(enabled);
    const auto* component = dynamic_cast<const Component*>(&system);
    if (!component) return;
    for (ParticleEmitter* emitter : component->gameObject().GetComponentsInChildren<ParticleEmitter>(true)) {
        if (emitter != &system) emitter->SetEmissionEnabled(enabled);
    }
}

}  // namespace engine
