/*
 * Translates progression statuses and design events into calls on the current SDK, which is looked
 * up for each event.
 */
#include "game/publisher/KestrixProgressionHandler.h"

#include <nlohmann/json.hpp>

#include "engine/scene/TypeRegistry.h"
#include "game/publisher/sdk/KestrixSdk.h"

namespace game {

void KestrixProgressionHandler::OnLevelProgression(std::string_view levelNameAndIndex, int status) {
    KestrixSdk* sdk = KestrixSdk::Current();
    if (!sdk) return;
    const std::string name = GetSafeLevelName(levelNameAndIndex);
    if (status == StatusStart) {
        sdk->OnGameStarted(name);
    } else if (status == StatusComplete || status == StatusFail) {
        // Wins and losses both go through OnGameFinished, which also advances the interstitial
        // games count, so a failed level brings the next advert closer.
        sdk->OnGameFinished(status == StatusComplete, 0, name);
    }
}

void KestrixProgressionHandler::OnDesignEvent(const std::string& eventName) {
    if (KestrixSdk* sdk = KestrixSdk::Current()) sdk->TrackCustomEvent(eventName);
}

void KestrixProgressionHandler::OnDesignEvent(const std::string& eventName, float value) {
    // The nested braces build a JSON object: a value of 2 is sent as the property "value" with
    // 2.0.
    if (KestrixSdk* sdk = KestrixSdk::Current()) sdk->TrackCustomEvent(eventName, {{"value", value}});
}

void KestrixProgressionHandler::Register(engine::TypeRegistry& types) {
    types.Component<KestrixProgressionHandler>("KestrixProgressionHandler");
}

}  // namespace game
