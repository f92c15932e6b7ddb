#pragma once

#include <string>
#include <string_view>

#include "game/publisher/AbstractProgressionHandler.h"

namespace engine {
class TypeRegistry;
}

namespace game {

// The handler for builds with the lighter analytics SDK, which reports level
// progression by itself: every event is left to it.
class PellumoProgressionHandler : public AbstractProgressionHandler {
  public:
    using AbstractProgressionHandler::OnLevelProgression;
    void OnLevelProgression(std::string_view levelNameAndIndex, int status) override;
    void OnDesignEvent(const std::string& eventName) override;
    void OnDesignEvent(const std::string& eventName, float value) override;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
