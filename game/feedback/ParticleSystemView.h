#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ParticleEmitter;
class TypeRegistry;
}  // namespace engine

namespace game {

// Wraps a one-shot particle effect (a hit, a bullet impact, a revive): it
// plays and removes its object (back to its pool when it came from one) once
// its longest system has finished, so spawned effects never pile up. Effects with a looping system are never
// removed by PlayAndDestroySmoothly; StopAndDestroySmoothly ends them.
class ParticleSystemView : public engine::Component {
  public:
    // Authored: play and remove itself whenever it is enabled (created, or
    // taken from a pool), when its system plays on creation.
    bool destroyAfterPlayOnAwake = true;

    // The first particle system on this object or below it, or nullptr.
    engine::ParticleEmitter* ParticleSystem();
    // That system's own play-on-creation flag; false without a system.
    bool PlayOnAwake();

    // Plays the effect (the first system and the systems below it).
    void Play();
    // Plays, then removes the object once every system has run its course;
    // an effect with a looping system stays.
    void PlayAndDestroySmoothly();
    // Stops emitting and removes the object once the particles already out
    // have died, looping systems included.
    void StopAndDestroySmoothly();
    // Seconds until every system of the effect is over: the largest duration
    // plus start lifetime.
    float LongestLifetime() const;

    void OnEnable() override;

    static void Register(engine::TypeRegistry& types);

  private:
    // Every view lists its systems into one shared list, good until the next call.
    const std::vector<engine::ParticleEmitter*>& Systems() const;
    bool AnyLooping() const;
    void DestroyAfter(float seconds);

    // The component behind ParticleSystem(), so a destroyed system reads as gone.
    engine::Ref<engine::Component> particleSystem;
};

}  // namespace game
