/*
 * Connects a debug console panel to whatever game objects are running at the moment. The
 * constructor publishes the instance and builds the panel, whose callbacks call the getters and
 * setters here; these look their target up again on every use and fall back to 0 or false, or do
 * nothing, when it is missing. Changes to the level counters are also announced through
 * PropertyChanged, which a subscriber set up with the panel turns into a refresh of the matching
 * field. The destructor takes the panel away again, because its callbacks point at this object.
 */
#include "game/tooling/DebugOptions.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/DebugConsole.h"
#include "engine/services/PreferencesStore.h"
#include "game/economy/LevelPlayStatisticsController.h"
#include "game/level/AbstractLevel.h"
#include "game/level/AbstractLevelManagementController.h"
#include "game/shared/DataModel.h"

namespace game {

namespace {

// The instance constructed last, or nullptr; it is not owned here.
DebugOptions* current = nullptr;

constexpr const char* kStatistics = "Level Play Statistics";
constexpr const char* kDataModel = "Data Model";
constexpr const char* kData = "Data";
constexpr const char* kLevels = "Levels";

// Searches anew on each call and keeps no pointer, so a scene change cannot leave a stale one
// behind. Gives nullptr when no runtime exists as well as when the scenes hold no T.
template <typename T>
T* Find() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime ? runtime->Scenes().FindObjectOfType<T>(true) : nullptr;
}

}  // namespace

DebugOptions::DebugOptions(engine::PreferencesStore& preferences) : preferences_(preferences) {
    current = this;
    AddConsolePanel();
}

// The panel's callbacks capture this object, so the panel must not outlive it. The console is
// looked up again because it may be absent by now.
DebugOptions::~DebugOptions() {
    if (auto* console = engine::DebugConsole::Current()) console->RemovePanel(kPanelTitle);
    // A newer instance may have taken the slot since, and must then stay reachable.
    if (current == this) current = nullptr;
}

DebugOptions* DebugOptions::Current() {
    return current;
}

DataModel* DebugOptions::FindDataModel() {
    return Find<DataModel>();
}

AbstractLevelManagementController* DebugOptions::FindLevelManagement() {
    return Find<AbstractLevelManagementController>();
}

LevelPlayStatisticsController* DebugOptions::FindStatistics() {
    return Find<LevelPlayStatisticsController>();
}

// False means either that tracking is off or that no statistics controller was found; the two look
// the same to the caller.
bool DebugOptions::TrackingEnabled() const {
    auto* statistics = FindStatistics();
    return statistics && statistics->TrackingEnabled();
}

void DebugOptions::SetTrackingEnabled(bool value) {
    if (auto* statistics = FindStatistics()) statistics->SetTrackingEnabled(value);
}

int DebugOptions::Currency() const {
    auto* model = FindDataModel();
    return model ? model->Currency() : 0;
}

void DebugOptions::SetCurrency(int value) {
    if (auto* model = FindDataModel()) model->SetCurrency(value);
}

int DebugOptions::WorldIndex() const {
    auto* model = FindDataModel();
    return model ? model->WorldIndex() : 0;
}

void DebugOptions::SetWorldIndex(int value) {
    if (auto* model = FindDataModel()) model->SetWorldIndex(value);
}

int DebugOptions::LevelsCompletedSinceNewWorld() const {
    auto* model = FindDataModel();
    return model ? model->LevelsCompletedSinceNewWorld() : 0;
}

void DebugOptions::SetLevelsCompletedSinceNewWorld(int value) {
    if (auto* model = FindDataModel()) model->SetLevelsCompletedSinceNewWorld(value);
}

int DebugOptions::PunchLevel() const {
    auto* model = FindDataModel();
    return model ? model->PunchLevel() : 0;
}

void DebugOptions::SetPunchLevel(int value) {
    if (auto* model = FindDataModel()) model->SetPunchLevel(value);
}

bool DebugOptions::IsFirstLaunch() const {
    auto* model = FindDataModel();
    return model && model->IsFirstLaunch();
}

void DebugOptions::SetIsFirstLaunch(bool value) {
    if (auto* model = FindDataModel()) model->SetIsFirstLaunch(value);
}

bool DebugOptions::IsHapticEnabled() const {
    auto* model = FindDataModel();
    return model && model->IsHapticEnabled();
}

void DebugOptions::SetIsHapticEnabled(bool value) {
    if (auto* model = FindDataModel()) model->SetIsHapticEnabled(value);
}

// The order matters: the store is emptied and saved before Clear is raised, so a subscriber that
// reads preferences again finds none of the old keys.
void DebugOptions::ClearAllData() {
    preferences_.DeleteAll();
    preferences_.Save();
    Clear();
    engine::Log::Info("DebugOptions", "All data cleared.");
}

int DebugOptions::LevelIndex() const {
    auto* levels = FindLevelManagement();
    return levels ? levels->LevelIndex() : 0;
}

// The event follows the write, so a subscriber that reads the option back does so after the
// change. Without a level manager nothing changed, and no event is raised.
void DebugOptions::SetLevelIndex(int value) {
    auto* levels = FindLevelManagement();
    if (!levels) return;
    levels->SetLevelIndex(value);
    OnPropertyChanged("LevelIndex");
}

int DebugOptions::LevelProgression() const {
    auto* levels = FindLevelManagement();
    return levels ? levels->LevelProgression() : 0;
}

void DebugOptions::SetLevelProgression(int value) {
    auto* levels = FindLevelManagement();
    if (!levels) return;
    levels->SetLevelProgression(value);
    OnPropertyChanged("LevelProgression");
}

void DebugOptions::FinishLevelSuccess() {
    FinishLevel(true);
}

void DebugOptions::FinishLevelFail() {
    FinishLevel(false);
}

// Turns a failure into a log entry, so a console action used at a bad moment does not throw into
// the console. The missing manager is thrown as an exception to share that one path with errors
// from the level calls; only exceptions derived from std::exception are caught.
void DebugOptions::FinishLevel(bool success) {
    try {
        auto* levels = FindLevelManagement();
        if (!levels) throw std::runtime_error("no level manager is running");
        levels->FirstLoadedLevel().FinishLevel(success);
    } catch (const std::exception& e) {
        engine::Log::Error("DebugOptions", std::string("Could not finish the level: ") + e.what());
    }
}

void DebugOptions::ClearLevelData() {
    auto* levels = FindLevelManagement();
    if (!levels) return;
    // Clear goes past the setters above, so both counters have to be announced by hand.
    levels->Clear();
    OnPropertyChanged("LevelIndex");
    OnPropertyChanged("LevelProgression");
}

void DebugOptions::OnPropertyChanged(const std::string& name) {
    PropertyChanged(*this, name);
}

// Without a console at construction there is no panel and no subscription either; nothing here
// tries again later.
void DebugOptions::AddConsolePanel() {
    auto* console = engine::DebugConsole::Current();
    if (!console) return;
    auto& panel = console->AddPanel(std::string(kPanelTitle));
    // Each field is a group, a name and a getter and setter pair that run when the console calls
    // them, so no value is copied at this point. The names of the level fields must match the
    // strings given to OnPropertyChanged, such as "LevelIndex", or their refresh would miss them.
    panel.Bool(
        kStatistics, "TrackingEnabled", [this] { return TrackingEnabled(); },
        [this](bool v) { SetTrackingEnabled(v); });
    panel.Int(
        kDataModel, "Currency", [this] { return Currency(); }, [this](int v) { SetCurrency(v); });
    panel.Int(
        kDataModel, "WorldIndex", [this] { return WorldIndex(); }, [this](int v) { SetWorldIndex(v); });
    panel.Int(
        kDataModel, "LevelsCompletedSinceNewWorld", [this] { return LevelsCompletedSinceNewWorld(); },
        [this](int v) { SetLevelsCompletedSinceNewWorld(v); });
    panel.Int(
        kDataModel, "PunchLevel", [this] { return PunchLevel(); }, [this](int v) { SetPunchLevel(v); });
    panel.Bool(
        kDataModel, "IsFirstLaunch", [this] { return IsFirstLaunch(); },
        [this](bool v) { SetIsFirstLaunch(v); });
    panel.Bool(
        kDataModel, "IsHapticEnabled", [this] { return IsHapticEnabled(); },
        [this](bool v) { SetIsHapticEnabled(v); });
    panel.Action(kData, "ClearAllData", [this] { ClearAllData(); });
    panel.Int(
        kLevels, "LevelIndex", [this] { return LevelIndex(); }, [this](int v) { SetLevelIndex(v); });
    panel.Int(
        kLevels, "LevelProgression", [this] { return LevelProgression(); },
        [this](int v) { SetLevelProgression(v); });
    panel.Action(kLevels, "FinishLevelSuccess", [this] { FinishLevelSuccess(); });
    panel.Action(kLevels, "FinishLevelFail", [this] { FinishLevelFail(); });
    panel.Action(kLevels, "ClearLevelData", [this] { ClearLevelData(); });
    // Captures nothing and finds the console and panel afresh for each event, since either may
    // have gone since the panel was added.
    PropertyChanged.Subscribe([](DebugOptions&, const std::string& name) {
        if (auto* console = engine::DebugConsole::Current()) {
            if (auto* shown = console->FindPanel(kPanelTitle)) shown->Refresh(name);
        }
    });
}

}  // namespace game
