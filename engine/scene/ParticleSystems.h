#pragma once

namespace engine {

class ParticleEmitter;

// Whole particle effects, which are often several systems in one tree.
class ParticleSystems {
  public:
    // Switches emission of the system and of every particle system below it,
    // inactive ones included. Particles already emitted live on.
    static void ToggleEmissionRecursive(ParticleEmitter& system, bool enabled);
};

}  // namespace engine
