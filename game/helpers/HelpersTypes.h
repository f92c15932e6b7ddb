#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Content names of the shared helpers: the AnimationCurvePlayer, RealTransform and
// ColliderRelay components and the ScaledAnimationCurve record (with the async
// module's names they use).
void RegisterHelpersTypes(engine::TypeRegistry& types);

}  // namespace game
