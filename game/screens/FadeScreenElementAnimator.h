#pragma once

#include <string_view>

#include "game/screens/AbstractFadeScreenElementAnimator.h"
#include "game/screens/FadeTarget.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// "Fade": fades the element's image colour, or else its canvas group.
class FadeScreenElementAnimator : public AbstractFadeScreenElementAnimator {
  public:
    static constexpr std::string_view Title = "Fade";

    // Authored: the image or group to fade. Left unset, the image and group of
    // target.target, else of the element's own object.
    FadeTarget target;

    static void Register(engine::TypeRegistry& types);

  protected:
    void OnInitialize() override;
    float GetAlpha() const override { return target.Alpha(); }
    void ApplyAlpha(float alpha) override { target.SetAlpha(alpha); }
};

}  // namespace game
