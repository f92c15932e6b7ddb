#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The camera shake presets that game events can ask for.
enum class CameraShakes { ShortLight = 0, Light = 1, Medium = 2 };

// Content names: "ShortLight", "Light", "Medium".
void RegisterCameraShakes(engine::TypeRegistry& types);

}  // namespace game
