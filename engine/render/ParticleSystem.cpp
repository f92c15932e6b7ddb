#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;

float Between(vec2 range) {
    return range.x == range.y ? range.x
                              : Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

// A direction inside a cone of `angle` degrees around +Y, and a start offset on its base disc.
void ConeSample(float angleDegrees, float radius, vec3& direction, vec3& offset) {
    const float turn = Random::Range(0.f, 6.2831853f);
    const float spread = glm::radians(std::clamp(angleDegrees, 0.f, 90.f)) * std::sqrt(Random::Value());
    direction = {std::sin(spread) * std::cos(turn), std::cos(spread), std::sin(spread) * std::sin(turn)};
    const float r = radius * std::sqrt(Random::Value());
    offset = {std::cos(turn) * r, 0.f, std::sin(turn) * r};
}

}  // namespace

void ParticleSystem::OnEnable() {
    Renderable::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
    Renderable::OnDisable();
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    stoppedRaised_ = false;
    time_ = 0.f;
    rateCarry_ = 0.f;
    // Bursts at time 0 go out at once, so an effect shows on the frame it is played.
    RunEmission(-1.f, 0.f);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

int ParticleSystem::MostParticles() const {
    // The quality level keeps a share of the system's maximum, never less than one particle.
    const float budget = QualitySettings::Current().particleBudget;
    if (budget >= 1.f) return maxParticles;
    return std::max(std::min(maxParticles, 1), static_cast<int>(static_cast<float>(maxParticles) * budget));
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // Room for as many as the system may ever hold, made once: an impact's sparks would otherwise
    // regrow the list several times over on the frame it plays, and a steady stream on every new
    // most it reaches.
    const int most = MostParticles();
    const size_t wanted = static_cast<size_t>(std::min(most, static_cast<int>(particles_.size()) + count));
    if (wanted > particles_.capacity()) particles_.reserve(static_cast<size_t>(most));
    for (int i = 0; i < count; ++i) EmitOne(most);
}

void ParticleSystem::EmitOne(int most) {
    if (static_cast<int>(particles_.size()) >= most) return;
    const Transform& t = transform();
    vec3 direction;
    vec3 offset;
    if (shape == ParticleShape::Sphere) {
        direction = Random::OnUnitSphere();
        offset = direction * (shapeRadius * Random::Value());
    } else {
        ConeSample(shapeAngle, shapeRadius, direction, offset);
    }
    const quat rotation = t.Rotation();
    Particle p;
    p.position = t.Position() + rotation * offset;
    p.velocity = rotation * direction * Between(startSpeed);
    p.age = 0.f;
    p.lifetime = std::max(startLifetime, 0.001f);
    p.size = Between(startSize);
    p.color = startColor;
    particles_.push_back(p);
}

// Emission for the cycle time span (from, to]: bursts whose time falls inside it
// and the rate's share of it.
void ParticleSystem::RunEmission(float from, float to) {
    if (!emissionEnabled) return;
    for (const ParticleBurst& b : bursts) {
        if (b.time > from && b.time <= to) Emit(b.count);
    }
    rateCarry_ += std::max(0.f, to - std::max(from, 0.f)) * rateOverTime;
    const int whole = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(whole);
    Emit(whole);
}

void ParticleSystem::Age(float dt) {
    const vec3 gravity(0.f, -kGravity * gravityModifier, 0.f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Update() {
    Simulate(engine::Time::DeltaTime());
}

void ParticleSystem::Simulate(float dt) {
    Age(dt);
    if (playing_) {
        const float cycle = std::max(duration, 0.001f);
        float from = time_;
        float to = time_ + dt;
        while (to > cycle) {
            RunEmission(from, cycle);
            if (!looping) {
                playing_ = false;
                break;
            }
            from = 0.f;
            to -= cycle;
            // The next cycle starts at 0: its bursts at time 0 belong to it.
            RunEmission(-1.f, 0.f);
        }
        if (playing_) RunEmission(from, to);
        time_ = playing_ ? to : cycle;
    }
    if (!playing_ && particles_.empty() && !stoppedRaised_) {
        stoppedRaised_ = true;
        Stopped.Invoke();
    }
}

std::optional<Bounds> ParticleSystem::WorldBounds() const {
    if (particles_.empty()) return std::nullopt;
    Bounds b{particles_.front().position, particles_.front().position};
    for (const Particle& p : particles_) {
        b.Encapsulate(p.position - vec3(p.size * 0.5f));
        b.Encapsulate(p.position + vec3(p.size * 0.5f));
    }
    return b;
}

void ParticleSystem::Collect(RenderQueue& queue) {
    if (particles_.empty()) return;
    const auto bounds = WorldBounds();
    if (!queue.IsVisible(*bounds)) return;
    Renderer* renderer = Renderer::Current();
    const Texture& tex = texture ? *texture : (renderer ? renderer->ParticleTexture() : *Texture::White());
    const vec3 right = queue.View().right;
    const vec3 up = queue.View().up;
    const vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const QuadMode mode = additive ? QuadMode::Additive : QuadMode::Alpha;
    queue.BeginQuads(bounds->Center());
    for (const Particle& p : particles_) {
        const float life = p.age / p.lifetime;
        Color color = p.color;
        if (colorOverLifetime.enabled)
            color *= glm::mix(colorOverLifetime.start, colorOverLifetime.end, life);
        float size = p.size;
        if (sizeOverLifetime.enabled) size *= glm::mix(sizeOverLifetime.start, sizeOverLifetime.end, life);
        const vec3 r = right * (size * 0.5f);
        const vec3 u = up * (size * 0.5f);
        const vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                 p.position - r + u};
        queue.AddQuad(corners, uvs, color, tex, mode);
    }
}

}  // namespace engine
