#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// A stand-in advert covering the whole screen: a countdown on the real clock
// (adverts run at full speed while the game is in slow motion), then it
// reports that it ran to its end. A rewarded video carries a close button;
// closing it before the countdown ends means the reward was not earned.
class PlaceholderAdvert : public engine::Component {
  public:
    enum class Kind { Interstitial, RewardedVideo };

    // Raised once: true when the advert ran to its end, false when it was closed early.
    engine::Event<bool> Finished;

    void Begin(Kind kind, float seconds, engine::Text& countdown, engine::Button* closeButton);
    Kind GetKind() const { return kind; }
    float Remaining() const { return remaining; }
    bool IsFinished() const { return finished; }

    // The player closes the advert (the close button does the same).
    void Close();

    void Update() override;

  private:
    void ShowRemaining();
    void Finish(bool ranToEnd);

    Kind kind = Kind::Interstitial;
    float remaining = 0.f;
    bool finished = false;
    engine::Ref<engine::Text> countdown;
};

}  // namespace game
