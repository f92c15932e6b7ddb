#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// One camera shake: how long, how far, how fast and how erratically the camera
// swings around its rest position. Content names its fields "Duration",
// "Strength", "Vibrato", "Randomness" and "FadeOut".
struct ShakeModel {
    float duration = 1.f;  // seconds
    float strength = 1.f;  // world units, the same on all three axes
    int vibrato = 20;      // oscillations per second
    int randomness = 90;   // degrees (0..180) each new swing may turn from the previous one
    bool fadeOut = true;   // the swings shrink to nothing over the duration

    bool operator==(const ShakeModel&) const = default;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
