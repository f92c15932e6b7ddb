#pragma once

#include <memory>
#include <optional>

#include "engine/scene/Ref.h"
#include "game/autoplay/AutoplayAttempt.h"
#include "game/autoplay/AutoplayEyes.h"
#include "game/autoplay/AutoplayFinger.h"
#include "game/autoplay/AutoplayOptions.h"
#include "game/autoplay/AutoplayPilot.h"
#include "game/autoplay/AutoplayReport.h"

namespace engine {
class Button;
class Input;
class Runtime;
class UiSystem;
}  // namespace engine

namespace game {

class AbstractLevelManagementController;
class DataModel;
class DynamicJoystick;
class DebugOptions;
class GameController;
class GameplayScreenController;
class KestrixSdk;
class LevelController;
class LevelWinScreenController;
class MainScreenController;
class RetryScreenController;
class ScreenController;
class ReviveScreenController;
class WorldWinScreenController;

// Plays the game in the player's place, from the first screen on, through the same input a person has:
// it answers the consent prompt, taps PLAY, steers with a finger through each level, taps "next" on the
// win screen, and revives or retries when it loses. It sees what a player sees (what is on the screen,
// where the runner and the guards are and what their lasers say) and keeps a record of every attempt.
//
// Run control: it starts at the first level of its selection (the program starts the run there), plays
// the selection `loops` times in order, gives a level up when the runner gets no nearer the gate for a
// while or after a few lost attempts, and then reports and asks the program to end.
class AutoplayBot {
  public:
    struct Services {
        engine::Runtime& runtime;
        engine::Input& input;
        DebugOptions& debugOptions;
        KestrixSdk* sdk = nullptr;
    };
    // Attempts at one level before the bot gives it up and moves on.
    static constexpr int kTriesPerLevel = 3;
    // Frames between two taps on the same screen, so a screen can answer the first.
    static constexpr int kTapInterval = 15;
    // Frames between two taps while the runner pounds the gate.
    static constexpr int kBonusTapInterval = 6;

    AutoplayBot(Services services, AutoplayOptions options, int levelCount);
    ~AutoplayBot();

    // Opens the report file; false (with `error`) when it cannot be written.
    bool Open(std::string& error);
    // Looks at the last frame and feeds the input of the next one.
    void BeforeFrame();

    bool Finished() const { return finished_; }
    // Ends the run where it stands (prints the table once) and gives the exit status.
    int Conclude();
    // 0 when every level of the selection was won at least once without a revive.
    int ExitStatus() const;
    const AutoplayReport& Report() const { return report_; }
    // The attempt under way, if any.
    const std::optional<AutoplayAttempt>& CurrentAttempt() const { return attempt_; }

  private:
    void FindGame();
    bool TapButton(engine::Button* button);
    static bool Uncovered(const engine::Button& button, engine::vec2 point);
    bool HandleSdk();
    void HandleScreens();
    void Play(LevelController& level);
    void BeginAttempt(LevelController& level);
    void EndAttempt(AutoplayAttempt::Result result);
    void MoveOn(int fromIndex);
    void Finish();
    std::optional<AutoplayFinger::Ring> SeenRing() const;
    bool Shown(const ScreenController* screen) const;

    Services services_;
    AutoplayOptions options_;
    int levelCount_ = 0;
    AutoplayFinger finger_;
    AutoplayEyes eyes_;
    AutoplayPilot pilot_;
    AutoplayReport report_;

    engine::Ref<GameController> game_;
    engine::Ref<MainScreenController> mainScreen_;
    engine::Ref<GameplayScreenController> gameplayScreen_;
    engine::Ref<LevelWinScreenController> levelWinScreen_;
    engine::Ref<WorldWinScreenController> worldWinScreen_;
    engine::Ref<ReviveScreenController> reviveScreen_;
    engine::Ref<RetryScreenController> retryScreen_;
    engine::Ref<AbstractLevelManagementController> levels_;
    engine::Ref<DataModel> data_;
    engine::Ref<DynamicJoystick> joystick_;

    std::optional<AutoplayAttempt> attempt_;
    engine::Ref<LevelController> attemptLevel_;
    bool died_ = false;
    int startCurrency_ = 0;
    float bestGateDistance_ = 0.f;
    float sinceProgress_ = 0.f;
    // The level's index the next attempt plays, once the bot has moved the run on.
    std::optional<int> nextIndex_;
    bool givingUp_ = false;
    int lostOnLevel_ = 0;
    int loopsDone_ = 0;
    int tapCooldown_ = 0;
    long frame_ = 0;
    bool finished_ = false;
};

}  // namespace game
