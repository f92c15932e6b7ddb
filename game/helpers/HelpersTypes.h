#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Content names of the shared helpers: Timer, AnimationCurvePlayer and
// RealTransform components and the ScaledAnimationCurve record.
void RegisterHelpersTypes(engine::TypeRegistry& types);

}  // namespace game
