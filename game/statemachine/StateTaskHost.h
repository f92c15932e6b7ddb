#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace game {

// Runs the frame tasks of one state activation, on the state machine's object: it is removed when
// the state is released, and its tasks end with it, so no task outlives the state it belongs to.
class StateTaskHost : public engine::Component {
  public:
};

}  // namespace game
