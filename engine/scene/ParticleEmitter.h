#pragma once

namespace engine {

// Implemented by particle system components: what game code controls of an
// effect. Stopping or switching emission off keeps the particles already
// emitted alive until their lifetime ends; Clear removes them.
class ParticleEmitter {
  public:
    virtual ~ParticleEmitter() = default;

    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Clear() = 0;
    // Emitting or with live particles.
    virtual bool IsPlaying() const = 0;

    virtual bool EmissionEnabled() const = 0;
    virtual void SetEmissionEnabled(bool enabled) = 0;

    // Seconds one emission cycle lasts.
    virtual float Duration() const = 0;
    virtual bool Looping() const = 0;
    // Seconds a particle lives (the constant start lifetime).
    virtual float StartLifetime() const = 0;
    virtual bool PlayOnAwake() const = 0;
    virtual int ParticleCount() const = 0;
};

}  // namespace engine
