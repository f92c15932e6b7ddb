#pragma once

#include "engine/scene/Component.h"

namespace game {

// A bullet drawn on the UI (a counter of shots): consuming it blackens its images.
class BulletView : public engine::Component {
  public:
    static constexpr float ConsumeDuration = 0.1f;

    std::string_view TypeName() const override { return "BulletView"; }

    // Tints every image below this object to black over ConsumeDuration seconds.
    void Consume();
};

}  // namespace game
