/*
 * Routes both buttons to Answer, which lets only the first answer through.
 */
#include "game/publisher/sdk/ConsentPrompt.h"

#include "engine/ui/Button.h"

namespace game {

void ConsentPrompt::Begin(engine::Button& accept, engine::Button& decline) {
    accept.Click.Subscribe([this] { Answer(true); });
    decline.Click.Subscribe([this] { Answer(false); });
}

void ConsentPrompt::Answer(bool granted) {
    if (answered) return;
    // Set before the event, so a handler that answers again is ignored.
    answered = true;
    Answered.Invoke(granted);
}

}  // namespace game
