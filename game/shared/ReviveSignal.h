#pragma once

namespace game {

// A rewarded video was watched on the revive screen: the player gets up again.
struct ReviveSignal {};

}  // namespace game
