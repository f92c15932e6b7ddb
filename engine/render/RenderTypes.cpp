/*
 * Publishes the render module's types to content by pairing text names with enum values, member
 * pointers or accessor functions. Registration runs from enums to records to components, so the
 * parts come ahead of what is built from them, as with Vignette, PostProcessProfile and
 * PostProcessVolume. The names are literals, independent of the C++ identifiers: renaming a member
 * leaves its content name alone, while editing a string changes what content has to write.
 * RegisterRenderTypes adds the asset loaders last, and only for the current runtime's own
 * registry.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

// The tables are written by hand, so a new enumerator has no name in content until it gets a row
// here.
void RegisterEnums(TypeRegistry& types) {
    // The shader also decides draw order: Transparent, Additive and Sky go into RenderQueue's list
    // sorted by distance, while Lit, Unlit and Water are batched as opaque.
    types.Enum<Shader>("Shader", {{"Lit", Shader::Lit},
                                  {"Unlit", Shader::Unlit},
                                  {"Transparent", Shader::Transparent},
                                  {"Additive", Shader::Additive},
                                  {"Water", Shader::Water},
                                  {"Sky", Shader::Sky}});
    types.Enum<PrimitiveType>("PrimitiveType", {{"Box", PrimitiveType::Box},
                                                {"Sphere", PrimitiveType::Sphere},
                                                {"Capsule", PrimitiveType::Capsule},
                                                {"Cylinder", PrimitiveType::Cylinder},
                                                {"Plane", PrimitiveType::Plane},
                                                {"Quad", PrimitiveType::Quad}});
    // Names give the vertical place first and the horizontal one second; three of each make the
    // nine rows.
    types.Enum<TextAlignment>("TextAlignment", {{"UpperLeft", TextAlignment::UpperLeft},
                                                {"UpperCenter", TextAlignment::UpperCenter},
                                                {"UpperRight", TextAlignment::UpperRight},
                                                {"MiddleLeft", TextAlignment::MiddleLeft},
                                                {"MiddleCenter", TextAlignment::MiddleCenter},
                                                {"MiddleRight", TextAlignment::MiddleRight},
                                                {"LowerLeft", TextAlignment::LowerLeft},
                                                {"LowerCenter", TextAlignment::LowerCenter},
                                                {"LowerRight", TextAlignment::LowerRight}});
    types.Enum<ParticleShape>("ParticleShape",
                              {{"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere}});
}

void RegisterRecords(TypeRegistry& types) {
    // No ranges are attached here. Vignette::Amount clamps on use, so an intensity of 1.5 acts as
    // 1 and a smoothness of 0 as 0.001.
    types.Record<Vignette>("Vignette")
        .Field("enabled", &Vignette::enabled)
        .Field("intensity", &Vignette::intensity)
        .Field("smoothness", &Vignette::smoothness)
        .Field("color", &Vignette::color);
    // Both members start switched off, false and 0, so content has to set the two of them to get a
    // visible split.
    types.Record<ChromaticAberration>("ChromaticAberration")
        .Field("enabled", &ChromaticAberration::enabled)
        .Field("intensity", &ChromaticAberration::intensity);
    // Nests the two records registered above. A further effect needs a record of its own and a
    // field here before content can reach it.
    types.Record<PostProcessProfile>("PostProcessProfile")
        .Field("vignette", &PostProcessProfile::vignette)
        .Field("chromaticAberration", &PostProcessProfile::chromaticAberration);
    types.Record<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count);
    types.Record<ColorOverLifetime>("ColorOverLifetime")
        .Field("enabled", &ColorOverLifetime::enabled)
        .Field("start", &ColorOverLifetime::start)
        .Field("end", &ColorOverLifetime::end);
    // Uses the same three names as ColorOverLifetime, so both settings are written alike.
    types.Record<SizeOverLifetime>("SizeOverLifetime")
        .Field("enabled", &SizeOverLifetime::enabled)
        .Field("start", &SizeOverLifetime::start)
        .Field("end", &SizeOverLifetime::end);
}

// GatherLighting takes one Light, one Environment and one PostProcessVolume per frame, the first
// tracked one that is active. Values on further instances have no effect while that one is live.
void RegisterSceneSettings(TypeRegistry& types) {
    // backgroundColor becomes the frame's clear colour when this is the main camera.
    types.Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
    // The renderer multiplies color by intensity, so halving one equals halving the other. The
    // direction is no field: it is asked from the light through Direction().
    types.Component<Light>("Light").Field("color", &Light::color).Field("intensity", &Light::intensity);
    types.Component<Environment>("Environment")
        .Field("ambientColor", &Environment::ambientColor)
        .Field("fogEnabled", &Environment::fogEnabled)
        .Field("fogColor", &Environment::fogColor)
        .Field("fogStart", &Environment::fogStart)
        .Field("fogEnd", &Environment::fogEnd);
    // The profile is a single field, so content reaches a value by nesting: profile, then
    // vignette, then intensity.
    types.Component<PostProcessVolume>("PostProcessVolume").Field("profile", &PostProcessVolume::profile);
}

void RegisterRenderers(TypeRegistry& types) {
    // Most entries bind straight to a member, and a write through such a binding runs no component
    // code. material goes through an accessor pair instead, so SetSharedMaterial sees the
    // assignment.
    types.Component<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("materials", &MeshRenderer::materials)
        .Property("material", &MeshRenderer::SharedMaterial, &MeshRenderer::SetSharedMaterial)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
    // size is used as a diameter: 2 reaches 1 to each side of the centre. A fadeHeight of 0 or
    // less turns fading off, leaving opacity the same at any height.
    types.Component<BlobShadow>("BlobShadow")
        .Field("size", &BlobShadow::size)
        .Field("opacity", &BlobShadow::opacity)
        .Field("fadeHeight", &BlobShadow::fadeHeight)
        .Field("offset", &BlobShadow::offset)
        .Field("follow", &BlobShadow::follow);
    types.Component<LineRenderer>("LineRenderer")
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("additive", &LineRenderer::additive)
        .Field("flat", &LineRenderer::flat);
    types.Component<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size);
    types.Component<WorldText>("WorldText")
        .Field("text", &WorldText::text)
        .Field("fontSize", &WorldText::fontSize)
        .Field("color", &WorldText::color)
        .Field("alignment", &WorldText::alignment)
        .Field("boxSize", &WorldText::boxSize)
        .Field("faceCamera", &WorldText::faceCamera);
}

void RegisterParticles(TypeRegistry& types) {
    // Emission is switched by emissionEnabled on the component itself, whereas the over-lifetime
    // records carry their own enabled flag.
    types.Component<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("additive", &ParticleSystem::additive)
        .Field("texture", &ParticleSystem::texture);
}

}  // namespace

void RegisterRenderTypes(TypeRegistry& types) {
    RegisterEnums(types);
    RegisterRecords(types);
    RegisterSceneSettings(types);
    RegisterRenderers(types);
    RegisterParticles(types);
    // Compares addresses, so a separate registry, or one filled while no runtime is current, gets
    // the types without changing any content library. In that case the caller has to run
    // RegisterRenderAssets for the library it uses.
    if (Runtime* runtime = Runtime::Current(); runtime && &runtime->Types() == &types) {
        RegisterRenderAssets(runtime->Content());
    }
}

void RegisterRenderAssets(ContentLibrary& content) {
    // The lambda fixes the return type as a pointer to const, to which the result of
    // Material::Read converts.
    content.RegisterAssetLoader<Material>(
        "materials", [](const nlohmann::json& d, ContentReader& r) -> std::shared_ptr<const Material> {
            return Material::Read(d, r);
        });
    // These two functions already fit the loader's signature and are passed without a wrapper.
    content.RegisterAssetLoader<Texture>("textures", ReadTextureDescription);
    content.RegisterAssetLoader<Sprite>("sprites", Sprite::Read);
}

}  // namespace engine
