#pragma once

#include <string>
#include <string_view>

#include "game/publisher/AbstractProgressionHandler.h"

namespace engine {
class TypeRegistry;
}

namespace game {

// Reports level progression and design events to the publisher's SDK: a
// start as "game started", a completion or failure as "game finished" (the
// score is always 0), both under the level's safe analytics name, e.g.
// "i_007_L8". Other statuses, and every event while no SDK is present, are
// dropped.
class KestrixProgressionHandler : public AbstractProgressionHandler {
  public:
    using AbstractProgressionHandler::OnLevelProgression;
    void OnLevelProgression(std::string_view levelNameAndIndex, int status) override;
    void OnDesignEvent(const std::string& eventName) override;
    void OnDesignEvent(const std::string& eventName, float value) override;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
