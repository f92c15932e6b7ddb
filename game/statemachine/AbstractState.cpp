/*
 * Hands a state's task to the host component set for its activation, refusing when there is none.
 */
#include "game/statemachine/AbstractState.h"

#include <stdexcept>
#include <utility>

#include "engine/scene/Component.h"

namespace game {

void AbstractState::StartTask(engine::Task task) {
    if (!taskHost) throw std::logic_error("a state that no state machine made cannot run tasks");
    taskHost->StartTask(std::move(task));
}

}  // namespace game
