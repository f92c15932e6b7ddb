#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace game {

class AbstractLevelManagementController;

// Turns level events into analytics: a level's start, completion or failure,
// and named design events ("Bonus Played"). The level reports through its
// level manager, which holds the bound handler:
//
//   handler.OnLevelProgression(level, AbstractProgressionHandler::StatusComplete);
//
// Handlers only need the level's analytics name, so the virtual step takes
// that name and the level overload forwards to it.
class AbstractProgressionHandler : public engine::Component {
  public:
    // The progression statuses a level reports.
    static constexpr int StatusStart = 1;
    static constexpr int StatusComplete = 2;
    static constexpr int StatusFail = 3;

    // A level (anything with LevelNameAndIndexFormatted(), e.g. "i_007_L8")
    // reached a status.
    template <typename Level>
    requires requires(const Level& level) {
        { level.LevelNameAndIndexFormatted() } -> std::convertible_to<std::string_view>;
    }
    void OnLevelProgression(const Level& level, int status) {
        OnLevelProgression(std::string_view(level.LevelNameAndIndexFormatted()), status);
    }
    // The same for a level known by its analytics name.
    virtual void OnLevelProgression(std::string_view levelNameAndIndex, int status) = 0;
    virtual void OnDesignEvent(const std::string& eventName) = 0;
    virtual void OnDesignEvent(const std::string& eventName, float value) = 0;

    // Every run of characters outside A-Z, a-z and 0-9 becomes one "_".
    static std::string GetSafeLevelName(std::string_view levelName);

    void SetLevelManagementController(AbstractLevelManagementController* controller) {
        levelManagementController = controller;
    }

  protected:
    AbstractProgressionHandler() = default;

    AbstractLevelManagementController* LevelManagementController() const { return levelManagementController; }

  private:
    AbstractLevelManagementController* levelManagementController = nullptr;
};

}  // namespace game
