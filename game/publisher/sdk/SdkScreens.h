#pragma once

#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "game/publisher/sdk/PlaceholderAdvert.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ConsentPrompt;

// Builds the SDK simulator's screens with the UI toolkit, on a canvas of its
// own drawn above the game's: full-screen placeholder adverts, the banner
// strip, the cross-promotion card, the consent prompt and the cohort menu.
// Sizes are in the canvas' reference units (1080 x 1920, portrait).
class SdkScreens {
  public:
    static constexpr int kSortingOrder = 1000;
    static constexpr float kBannerHeight = 150.f;
    // The cross-promotion card's top right corner (from the canvas' top right) and size.
    static constexpr engine::vec2 kCrossPromoCorner{-36.f, -200.f};
    static constexpr engine::vec2 kCrossPromoSize{480.f, 220.f};

    static engine::GameObject& BuildCanvas(engine::Scene& scene);
    static PlaceholderAdvert& BuildAdvert(engine::Transform& canvas, PlaceholderAdvert::Kind kind,
                                          float seconds, const std::string& title);
    static engine::GameObject& BuildBanner(engine::Transform& canvas);
    // The card's object; its button reports a tap on the promoted game.
    static engine::GameObject& BuildCrossPromo(engine::Transform& canvas, engine::Button*& play);
    static ConsentPrompt& BuildConsentPrompt(engine::Transform& canvas, std::optional<bool> current);
    // The menu's object; its button closes it.
    static engine::GameObject& BuildCohortMenu(engine::Transform& canvas, const std::string& cohort,
                                               engine::Button*& close);

  private:
    static void KeepUnderScreens(engine::GameObject& strip);
    static engine::GameObject& Panel(engine::Transform& parent, const std::string& name,
                                     engine::vec2 anchorMin, engine::vec2 anchorMax, engine::Color color);
    static engine::Text& Label(engine::Transform& parent, const std::string& text, float fontSize,
                               engine::vec2 anchorMin, engine::vec2 anchorMax);
    static engine::Button& LabelledButton(engine::Transform& parent, const std::string& name,
                                          const std::string& text, engine::vec2 anchoredPosition,
                                          engine::vec2 size, engine::Color color);
};

}  // namespace game
