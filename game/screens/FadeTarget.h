#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class TypeRegistry;
}  // namespace engine

namespace game {

// What a fading element fades: the colour alpha of its image when it has one
// (red, green and blue kept), else the alpha of its canvas group.
struct FadeTarget {
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    // For `object`: its image and its canvas group, adding a group when it has
    // neither, so that there is always something to fade.
    static FadeTarget For(engine::GameObject& object);

    bool IsSet() const;
    float Alpha() const;
    void SetAlpha(float alpha);

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
