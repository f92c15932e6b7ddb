#pragma once

namespace engine {

class ContentLibrary;
class TypeRegistry;

// The animation module's content types: the Animator, SplinePath and
// SplineFollower components with their authored fields. When `types` is the
// running runtime's registry, its content library also gets the asset loaders.
void RegisterAnimationTypes(TypeRegistry& types);

// The loaders of animator controllers (content/animations/*.json) and their
// clips (content/animations/clips/).
void RegisterAnimationAssets(ContentLibrary& content);

}  // namespace engine
