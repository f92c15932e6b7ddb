#pragma once

#include <string_view>

#include "engine/di/Injectable.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Environment;
class MeshRenderer;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

struct Settings;
struct WorldStylingModel;

// The sky dome, skyline, water and backdrop around the levels, in the current world's look. It
// follows its target (the camera) along the depth axis only, so the horizon never comes closer.
class SkyboxView : public engine::Component, public engine::Injectable {
  public:
    static void Register(engine::TypeRegistry& types);

    static constexpr std::string_view RimMin = engine::Material::kRimMin;
    static constexpr std::string_view RimMax = engine::Material::kRimMax;

    // Authored: the four renderers, each restyled on its own material.
    engine::Ref<engine::MeshRenderer> sky;
    engine::Ref<engine::MeshRenderer> skyline;
    engine::Ref<engine::MeshRenderer> water;
    engine::Ref<engine::MeshRenderer> quad;
    // Authored, optional: the scene's fog, which takes the sky's colour so the far ground melts
    // into the horizon in every world.
    engine::Ref<engine::Environment> environment;

    engine::Transform* Target() const { return target.Get(); }
    void SetTarget(engine::Transform* value) { target = value; }

    // Colours and rim values fade over the settings' world transition time unless `instantly`;
    // the textures change at once, and the backdrop shows only when the look has a picture.
    void Apply(const WorldStylingModel& model, bool instantly);

    void Inject(engine::Injector& injector) override;
    void LateUpdate() override;

  private:
    void ApplySky(const WorldStylingModel& model, bool instantly);
    void ApplyFog(const WorldStylingModel& model, bool instantly);
    void ApplyWater(const WorldStylingModel& model, bool instantly);
    void ApplyBackdrop(const WorldStylingModel& model);

    engine::Ref<engine::Transform> target;
    const Settings* settings = nullptr;
};

}  // namespace game
