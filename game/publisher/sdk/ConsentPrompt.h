#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace game {

// The privacy consent question: accept or decline the use of personal data
// for adverts and analytics. Answering raises Answered once.
class ConsentPrompt : public engine::Component {
  public:
    engine::Event<bool> Answered;

    void Begin(engine::Button& accept, engine::Button& decline);
    void Answer(bool granted);
    bool IsAnswered() const { return answered; }

  private:
    bool answered = false;
};

}  // namespace game
