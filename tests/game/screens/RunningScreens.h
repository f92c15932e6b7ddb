#pragma once

#include <stdexcept>

#include "game/screens/MainScreenController.h"
#include "scenario/GameSession.h"

namespace screens_support {

// The running main scene's one object of type T; throws when there is none.
template <typename T>
T& Find(scenario::GameSession& session) {
    T* found = session.Find<T>();
    if (!found) throw std::runtime_error("the main scene has no such screen");
    return *found;
}

// Puts the screen of type T up in place of the main menu, at once.
template <typename T>
void ShowInstead(scenario::GameSession& session) {
    Find<game::MainScreenController>(session).Toggle(false, true).Done();
    Find<T>(session).Toggle(true, true).Done();
}

}  // namespace screens_support
