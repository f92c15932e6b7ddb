/*
 * Gives the sky, fog, water and backdrop the look of a world and keeps them level with a target
 * along z. Apply runs the four parts in turn: colours and rim values either jump or fade over the
 * settings' transition time, while textures switch at once in both cases. Inject must have run
 * before a fading Apply, which reads that time from the settings.
 */
#include "game/worlds/SkyboxView.h"

#include "engine/async/Tween.h"
#include "engine/di/Injector.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/shared/Settings.h"
#include "game/shared/WorldStylingModel.h"

namespace game {

namespace {

void FadeColor(engine::MeshRenderer& renderer, std::string_view property, engine::Color end, float duration) {
    engine::Material* material = &renderer.GetMaterial();
    // The tween calls its functions after this one has returned, when the viewed characters may be
    // gone, so they capture a string of their own.
    const std::string name(property);
    engine::Tween::To([material, name] { return material->GetColor(name); },
                      [material, name](engine::Color c) { material->SetColor(name, c); }, end, duration)
        .SetTarget(renderer);
}

// The same fade for a single number; it starts from the value the material holds, so a fade cut
// short continues without a jump.
void FadeFloat(engine::MeshRenderer& renderer, std::string_view property, float end, float duration) {
    engine::Material* material = &renderer.GetMaterial();
    const std::string name(property);
    engine::Tween::To([material, name] { return material->GetFloat(name); },
                      [material, name](float v) { material->SetFloat(name, v); }, end, duration)
        .SetTarget(renderer);
}

}  // namespace

void SkyboxView::Inject(engine::Injector& in) {
    settings = &in.Resolve<Settings>();
}

void SkyboxView::LateUpdate() {
    if (!target) return;
    // Only z is followed: a target at (3, 1, 40) puts this object at (0, 0, 40).
    transform().SetPosition({0.f, 0.f, target->Position().z});
}

void SkyboxView::Apply(const WorldStylingModel& model, bool instantly) {
    ApplySky(model, instantly);
    ApplyFog(model, instantly);
    ApplyWater(model, instantly);
    ApplyBackdrop(model);
}

void SkyboxView::ApplySky(const WorldStylingModel& model, bool instantly) {
    if (sky) {
        // Needed for the instant change as well, since a fade still running would go on writing
        // over the new colour.
        engine::Tween::KillAll(*sky);
        if (instantly) {
            sky->GetMaterial().SetMainColor(model.skyColor);
        } else {
            FadeColor(*sky, engine::Material::kColor, model.skyColor, settings->worldTransitionDuration);
        }
    }
    if (skyline) skyline->GetMaterial().SetMainTexture(model.skylineTexture);
}

void SkyboxView::ApplyFog(const WorldStylingModel& model, bool instantly) {
    engine::Environment* fog = environment.Get();
    if (!fog) return;
    engine::Tween::KillAll(*fog);
    if (instantly) {
        // The fog has no colour of its own in the style; it takes the sky's, and fades over the
        // same time.
        fog->fogColor = model.skyColor;
        return;
    }
    engine::Tween::To([fog] { return fog->fogColor; }, [fog](engine::Color c) { fog->fogColor = c; },
                      model.skyColor, settings->worldTransitionDuration)
        .SetTarget(*fog);
}

void SkyboxView::ApplyWater(const WorldStylingModel& model, bool instantly) {
    if (!water) return;
    // One call stops the colour fade and both rim fades, as all three have the water renderer as
    // target. It must come before the new fades start, or it would stop those too.
    engine::Tween::KillAll(*water);
    engine::Material& material = water->GetMaterial();
    if (instantly) {
        material.SetMainColor(model.waterColor);
        material.SetFloat(RimMin, model.waterRimMin);
        material.SetFloat(RimMax, model.waterRimMax);
        return;
    }
    const float duration = settings->worldTransitionDuration;
    FadeColor(*water, engine::Material::kColor, model.waterColor, duration);
    FadeFloat(*water, RimMin, model.waterRimMin, duration);
    FadeFloat(*water, RimMax, model.waterRimMax, duration);
}

void SkyboxView::ApplyBackdrop(const WorldStylingModel& model) {
    if (!quad) return;
    quad->GetMaterial().SetMainTexture(model.optionalQuadTexture);
    // A world without a backdrop texture hides the quad, and the next one that has a texture shows
    // it again.
    quad->gameObject().SetActive(model.optionalQuadTexture != nullptr);
}

void SkyboxView::Register(engine::TypeRegistry& types) {
    types.Component<SkyboxView>("SkyboxView")
        .Field("sky", &SkyboxView::sky)
        .Field("skyline", &SkyboxView::skyline)
        .Field("water", &SkyboxView::water)
        .Field("quad", &SkyboxView::quad)
        .Field("environment", &SkyboxView::environment);
}

}  // namespace game
