#pragma once

#include "game/statemachine/AbstractState.h"

namespace game {

// Standing after a revive until the level gives control back.
class IdleState : public AbstractState {};

}  // namespace game
