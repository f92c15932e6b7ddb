#include "game/helpers/ParticleSystems.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ParticleEmitter.h"

namespace game {

void ParticleSystems::ToggleEmissionRecursive(engine::ParticleEmitter& system, bool enabled) {
    system.SetEmissionEnabled(enabled);
    const auto* component = dynamic_cast<const engine::Component*>(&system);
    if (!component) return;
    for (engine::ParticleEmitter* emitter :
         component->gameObject().GetComponentsInChildren<engine::ParticleEmitter>(true)) {
        if (emitter != &system) emitter->SetEmissionEnabled(enabled);
    }
}

}  // namespace game
