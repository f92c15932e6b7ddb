#pragma once

namespace engine {

class ContentLibrary;
class TypeRegistry;

// The render module's component, record and enum types for content: Camera,
// Light, Environment, PostProcessVolume, MeshRenderer, BlobShadow, LineRenderer,
// SpriteRenderer, WorldText, ParticleSystem. When `types` belongs to the
// current runtime, its content library also learns to load materials/,
// textures/ and sprites/ (see RegisterRenderAssets).
void RegisterRenderTypes(TypeRegistry& types);
// Loaders of material, texture and sprite description files.
void RegisterRenderAssets(ContentLibrary& content);

}  // namespace engine
