#pragma once

namespace game {

// The retry screen's button was pressed: the same level comes back behind the main menu.
struct RetrySignal {};

}  // namespace game
