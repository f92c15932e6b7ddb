#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {
class PreferencesStore;
}

namespace game {

class AbstractLevelManagementController;
class DataModel;
class LevelPlayStatisticsController;

// The options panel of the debug console: the player data, the level counters and the play
// statistics switch as editable fields, and actions to finish the current level or wipe the saved
// data. Every option looks its target up in the running scenes when used, so the panel works
// whatever level is loaded; without a target a field reads as 0 and an edit does nothing.
// One exists for the whole run (the project context owns it); Current() reaches it.
class DebugOptions {
  public:
    static constexpr std::string_view kPanelTitle = "Debug Options";

    explicit DebugOptions(engine::PreferencesStore& preferences);
    ~DebugOptions();
    DebugOptions(const DebugOptions&) = delete;
    DebugOptions& operator=(const DebugOptions&) = delete;

    static DebugOptions* Current();

    // Raised by ClearAllData; the game flow resets itself and restarts.
    engine::Event<> Clear;
    // (sender, property name): a field changed behind the panel's back.
    engine::Event<DebugOptions&, const std::string&> PropertyChanged;

    // "Level Play Statistics"
    bool TrackingEnabled() const;
    void SetTrackingEnabled(bool value);

    // "Data Model"
    int Currency() const;
    void SetCurrency(int value);
    int WorldIndex() const;
    void SetWorldIndex(int value);
    int LevelsCompletedSinceNewWorld() const;
    void SetLevelsCompletedSinceNewWorld(int value);
    int PunchLevel() const;
    void SetPunchLevel(int value);
    bool IsFirstLaunch() const;
    void SetIsFirstLaunch(bool value);
    bool IsHapticEnabled() const;
    void SetIsHapticEnabled(bool value);

    // "Data"
    // Deletes every saved key, raises Clear and logs "All data cleared.".
    void ClearAllData();

    // "Levels"
    int LevelIndex() const;
    void SetLevelIndex(int value);
    int LevelProgression() const;
    void SetLevelProgression(int value);
    void FinishLevelSuccess();
    void FinishLevelFail();
    void ClearLevelData();

    void OnPropertyChanged(const std::string& name);

  private:
    static DataModel* FindDataModel();
    static AbstractLevelManagementController* FindLevelManagement();
    static LevelPlayStatisticsController* FindStatistics();
    void FinishLevel(bool success);
    void AddConsolePanel();

    engine::PreferencesStore& preferences_;
};

}  // namespace game
