#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class TypeRegistry;
}  // namespace engine

namespace game {

// A full-screen tint that fades in to its authored alpha and out to nothing
// (switching its object off once it is gone).
class FadeView : public engine::Component {
  public:
    void Fade(bool fade, float duration);
    bool IsFaded() const { return fade; }

    static void Register(engine::TypeRegistry& types);

  private:
    engine::Image* FindImage();
    void SetAlpha(float alpha) const;

    engine::Ref<engine::Image> image;
    float fadeAlpha = 1.f;
    bool fade = false;
};

}  // namespace game
