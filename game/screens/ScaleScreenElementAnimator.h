#pragma once

#include <string_view>

#include "engine/async/Ease.h"
#include "engine/core/Math.h"
#include "game/screens/AbstractBasicTweenScreenElementAnimator.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// "Scale": grows the element from nothing to its shown scale and shrinks it
// back to nothing, from wherever it stands.
class ScaleScreenElementAnimator : public AbstractBasicTweenScreenElementAnimator {
  public:
    static constexpr std::string_view Title = "Scale";

    // Authored.
    engine::Ease easeShow = engine::Ease::OutBack;
    engine::Ease easeHide = engine::Ease::InBack;

    const engine::vec3& DefaultScale() const { return defaultScale; }

    static void Register(engine::TypeRegistry& types);

  protected:
    void OnInitialize() override;
    void Show(bool instantly) override;
    void Hide(bool instantly) override;

  private:
    engine::Tween ScaleTo(const engine::vec3& end) const;

    engine::vec3 defaultScale{1.f};
};

}  // namespace game
