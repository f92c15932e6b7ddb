#pragma once

namespace game {

// A win screen's next button was pressed: the next level comes in.
struct ContinueSignal {};

}  // namespace game
