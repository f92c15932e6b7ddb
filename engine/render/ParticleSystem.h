#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"
#include "engine/scene/ParticleEmitter.h"

namespace engine {

enum class ParticleShape { Cone, Sphere };

// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.f;
    int count = 10;
};

// Colour multiplied onto each particle's start colour over its life.
struct ColorOverLifetime {
    bool enabled = false;
    Color start = Colors::White;
    Color end{1.f, 1.f, 1.f, 0.f};
};

// Size multiplied onto each particle's start size over its life.
struct SizeOverLifetime {
    bool enabled = false;
    float start = 1.f;
    float end = 0.f;
};

// Camera-facing particles simulated in world space: sparks, dust, hit bursts,
// coin showers. A cycle lasts `duration`; emission is by rate and by bursts.
// A system that does not loop stops after one cycle and, once its last
// particle has died, raises Stopped: the one-shot effects report when done.
// Cone emission points along the object's local +Y.
class ParticleSystem : public Renderable, public ParticleEmitter {
  public:
    float duration = 5.f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.f;
    vec2 startSpeed{5.f, 5.f};  // random between the two
    vec2 startSize{1.f, 1.f};
    Color startColor = Colors::White;
    ColorOverLifetime colorOverLifetime;
    SizeOverLifetime sizeOverLifetime;
    float gravityModifier = 0.f;
    float rateOverTime = 10.f;
    std::vector<ParticleBurst> bursts;
    bool emissionEnabled = true;
    int maxParticles = 1000;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.f;
    float shapeAngle = 25.f;
    bool additive = false;
    std::shared_ptr<const Texture> texture;  // none: a soft round dot

    // Raised once when a system that does not loop has finished its cycle and
    // its last particle has died.
    Event<> Stopped;

    // Starts a cycle (unless one runs).
    void Play() override;
    // Stops emitting; the particles already out live on.
    void Stop() override { Stop(false); }
    // Stops emitting and, with `clear`, removes the particles too.
    void Stop(bool clear);
    void Clear() override;
    void Emit(int count);
    // A cycle is running.
    bool IsEmitting() const { return playing_; }
    // Emitting, or particles still alive.
    bool IsPlaying() const override { return playing_ || !particles_.empty(); }
    int ParticleCount() const override { return static_cast<int>(particles_.size()); }
    bool EmissionEnabled() const override { return emissionEnabled; }
    void SetEmissionEnabled(bool enabled) override { emissionEnabled = enabled; }
    float Duration() const override { return duration; }
    bool Looping() const override { return looping; }
    bool PlayOnAwake() const override { return playOnAwake; }
    float StartLifetime() const override { return startLifetime; }
    // Seconds into the current cycle.
    float CycleTime() const { return time_; }

    void OnEnable() override;
    // A system switched off drops what it had out, so one switched on again starts afresh.
    void OnDisable() override;
    void Update() override;
    // Advances the simulation; Update calls it with the frame's scaled time.
    void Simulate(float deltaTime);

    std::optional<Bounds> WorldBounds() const override;
    RendererKind Kind() const override { return RendererKind::Particles; }
    void Collect(RenderQueue& queue) override;

  private:
    struct Particle {
        vec3 position;
        vec3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };

    int MostParticles() const;
    void EmitOne(int most);
    void RunEmission(float from, float to);
    void Age(float deltaTime);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool stoppedRaised_ = true;
    float time_ = 0.f;
    float rateCarry_ = 0.f;
};

}  // namespace engine
