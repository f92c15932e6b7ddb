/*
 * Answers the page's test with a JSON snapshot of the running game and finishes a level on
 * request. Each call looks up the current runtime, input and debug options afresh, so it also
 * works before they exist.
 */
#include "app/WebTestHook.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/player/HumanPlayerController.h"
#include "game/tooling/DebugOptions.h"

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* fistfall_test_state() {
    // Static so that the characters outlive the call; the returned pointer is good only until the
    // next call replaces the string.
    static std::string state;
    state = app::WebTestHook::State();
    return state.c_str();
}

EMSCRIPTEN_KEEPALIVE int fistfall_test_finish_level() {
    return app::WebTestHook::FinishLevel() ? 1 : 0;
}
}

namespace app {

namespace {

game::HumanPlayerController* Runner() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime ? runtime->Scenes().FindObjectOfType<game::HumanPlayerController>() : nullptr;
}

}  // namespace

std::string WebTestHook::State() {
    nlohmann::json state = nlohmann::json::object();
    state["frame"] = engine::Time::FrameCount();
    if (engine::Input* input = engine::Input::Current()) {
        state["screen"] = {input->ScreenSize().x, input->ScreenSize().y};
    }
    if (game::HumanPlayerController* runner = Runner()) {
        const engine::vec3 p = runner->transform().Position();
        state["runner"] = {p.x, p.y, p.z};
    } else {
        // An explicit null reports that there is no runner, while screen, coins and level are left
        // out when their source is missing.
        state["runner"] = nullptr;
    }
    if (game::DebugOptions* options = game::DebugOptions::Current()) {
        state["coins"] = options->Currency();
        state["level"] = options->LevelIndex();
    }
    return state.dump();
}

bool WebTestHook::FinishLevel() {
    game::DebugOptions* options = game::DebugOptions::Current();
    // Finding a runner in the scenes is what counts as a level being played.
    if (!options || !Runner()) return false;
    options->FinishLevelSuccess();
    return true;
}

}  // namespace app
