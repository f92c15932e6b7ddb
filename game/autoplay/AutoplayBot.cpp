/*
 * Drives the game frame by frame through a simulated finger. BeforeFrame advances the finger,
 * finds the game's objects, lets a consent prompt or an advert go first, then steers the level in
 * play and answers the screen that is up. An attempt opens when a new level instance comes under
 * control and closes on a win, on the retry screen or for lack of progress; closing it files it in
 * the report, and MoveOn picks the next level. After Finish only the finger is still served.
 */
#include "game/autoplay/AutoplayBot.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/flow/GameController.h"
#include "game/input/DynamicJoystick.h"
#include "game/interactables/BonusSequenceView.h"
#include "game/level/AbstractLevelManagementController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/publisher/sdk/ConsentPrompt.h"
#include "game/publisher/sdk/KestrixSdk.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/LevelWinScreenController.h"
#include "game/screens/MainScreenController.h"
#include "game/screens/RetryScreenController.h"
#include "game/screens/ReviveScreenController.h"
#include "game/screens/WorldWinScreenController.h"
#include "game/shared/DataModel.h"
#include "game/tooling/DebugOptions.h"
#include "game/widgets/CurrencyRvButton.h"

namespace game {

namespace {

// Getting nearer the gate by less than this is no progress.
constexpr float kProgressStep = 0.5f;

float FlatDistance(const engine::vec3& a, const engine::vec3& b) {
    return glm::length(engine::vec2(a.x - b.x, a.z - b.z));
}

// Searches only while the reference is empty, so a frame in which everything is known costs no
// search.
template <typename T>
void FindOnce(engine::SceneManager& scenes, engine::Ref<T>& ref) {
    if (ref) return;
    // Screens wait hidden (inactive) until they are shown.
    if (T* found = scenes.FindObjectOfType<T>(true)) ref = engine::Ref<T>(found);
}

}  // namespace

AutoplayBot::AutoplayBot(Services services, AutoplayOptions options, int levelCount)
    : services_(services),
      options_(std::move(options)),
      levelCount_(levelCount),
      finger_(services.input),
      eyes_(services.runtime.Scenes()) {}

AutoplayBot::~AutoplayBot() = default;

bool AutoplayBot::Open(std::string& error) {
    return report_.Open(options_.reportPath, error);
}

int AutoplayBot::ExitStatus() const {
    const int first = options_.levels.First();
    const int last = options_.levels.Last(levelCount_);
    for (int index = first; index <= last; ++index) {
        // One clean win in any loop is enough for a level; a single level without one fails the
        // run.
        bool won = false;
        for (const auto& attempt : report_.Attempts())
            won = won || (attempt.index == index && attempt.IsCleanWin());
        if (!won) return 1;
    }
    return 0;
}

void AutoplayBot::FindGame() {
    engine::SceneManager& scenes = services_.runtime.Scenes();
    FindOnce(scenes, game_);
    if (!game_) return;
    FindOnce(scenes, mainScreen_);
    FindOnce(scenes, gameplayScreen_);
    FindOnce(scenes, levelWinScreen_);
    FindOnce(scenes, worldWinScreen_);
    FindOnce(scenes, reviveScreen_);
    FindOnce(scenes, retryScreen_);
    FindOnce(scenes, levels_);
    FindOnce(scenes, data_);
    FindOnce(scenes, joystick_);
}

std::optional<AutoplayFinger::Ring> AutoplayBot::SeenRing() const {
    // The ring under the thumb, once the joystick has taken the finger.
    if (!joystick_ || !joystick_->IsPressed()) return std::nullopt;
    return AutoplayFinger::Ring{joystick_->RingScreenCenter(), joystick_->FullDeflectionPixels()};
}

bool AutoplayBot::Shown(const ScreenController* screen) const {
    // A screen that has taken its answer stops taking taps; the next one is what counts.
    return screen && screen->IsShowing() && !screen->IsAnimating() && screen->IsInteractable();
}

bool AutoplayBot::TapButton(engine::Button* button) {
    // tapCooldown_ is set to 15 and loses one a frame, so the next tap comes 15 frames later at
    // the earliest; callers simply ask again on a later frame.
    if (!button || tapCooldown_ > 0 || finger_.IsTapping()) return false;
    if (!button->gameObject().ActiveInHierarchy() || !button->IsInteractable()) return false;
    const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return false;
    // Only what is on top can be touched: the middle of the button first, else any part of it that
    // shows; a button wholly under another panel waits until it is uncovered.
    const auto corners = rect->ScreenCorners();
    const engine::vec2 centre = rect->ScreenCenter();
    // At reach 0 every corner gives the centre; at 0.6 the points lie inside the button. With
    // centre (300, 400) and corner (400, 450) the point tried is (360, 430).
    for (const float reach : {0.f, 0.6f}) {
        for (const auto& corner : corners) {
            const engine::vec2 point = centre + (corner - centre) * reach;
            if (!Uncovered(*button, point)) continue;
            // A finger that is still steering is lifted first, as the same finger does the tap.
            finger_.Release();
            finger_.Tap(point);
            tapCooldown_ = kTapInterval;
            return true;
        }
    }
    return false;
}

bool AutoplayBot::Uncovered(const engine::Button& button, engine::vec2 point) {
    const engine::UiSystem* ui = engine::UiSystem::Current();
    return !ui || engine::UiSystem::HandlerObject(ui->Raycast(point)) == &button.gameObject();
}

bool AutoplayBot::HandleSdk() {
    KestrixSdk* sdk = services_.sdk;
    if (!sdk) return false;
    if (ConsentPrompt* consent = sdk->ShownConsentPrompt(); consent && !consent->IsAnswered()) {
        for (engine::Button* button : consent->gameObject().GetComponentsInChildren<engine::Button>()) {
            if (button->gameObject().Name() == "Accept") TapButton(button);
        }
        // True even when the tap was refused, so nothing behind the prompt is played or tapped
        // meanwhile.
        return true;
    }
    // An advert plays to its end; a player waits.
    if (sdk->ShownAdvert()) {
        finger_.Release();
        return true;
    }
    return false;
}

void AutoplayBot::BeforeFrame() {
    // Comes before the finished check, so the finger is still served after Finish has released it.
    finger_.BeforeFrame();
    if (finished_) return;
    ++frame_;
    if (tapCooldown_ > 0) --tapCooldown_;
    FindGame();
    if (HandleSdk() || !game_) return;
    // Play goes first: it may give the level up, and HandleScreens then sees givingUp_ in the same
    // frame.
    if (LevelController* level = game_->CurrentLevel()) Play(*level);
    HandleScreens();
}

void AutoplayBot::BeginAttempt(LevelController& level) {
    attempt_ = AutoplayAttempt{};
    attempt_->level = level.LevelName();
    attempt_->index = levels_ ? levels_->LevelIndex() : 0;
    // Stays set after EndAttempt, so the same level instance cannot open a second attempt.
    attemptLevel_ = engine::Ref<LevelController>(&level);
    died_ = false;
    startCurrency_ = data_ ? data_->Currency() : 0;
    const AutoplayLevelView& view = eyes_.Look(level);
    attempt_->guards = static_cast<int>(view.guards.size());
    // Progress is measured from the starting distance along the ground; height is left out.
    bestGateDistance_ = FlatDistance(view.runner, view.gate);
    sinceProgress_ = 0.f;
}

void AutoplayBot::EndAttempt(AutoplayAttempt::Result result) {
    if (!attempt_) return;
    AutoplayAttempt& attempt = *attempt_;
    attempt.result = result == AutoplayAttempt::Result::Won && died_ ? AutoplayAttempt::Result::Lost : result;
    if (attemptLevel_) {
        const AutoplayLevelView& view = eyes_.Look(*attemptLevel_);
        attempt.endX = view.runner.x;
        attempt.endZ = view.runner.z;
        for (const auto& guard : view.guards) {
            if (guard.standing || !guard.controller) continue;
            ++attempt.knockedOut;
            if (guard.controller->DeathInChain() > 1) ++attempt.chains;
        }
    }
    // Taken at the end, so it includes what came in after control was lost: starting from 100,
    // with 130 at the last controlled frame and 180 now, gems is 30 and coins is 80.
    if (data_) attempt.coins = data_->Currency() - startCurrency_;
    report_.Add(attempt);
    attempt_.reset();
}

void AutoplayBot::MoveOn(int fromIndex) {
    const int first = options_.levels.First();
    const int last = options_.levels.Last(levelCount_);
    lostOnLevel_ = 0;
    // For a selection of 3 to 5 with two loops, leaving 5 the first time goes back to 3, and the
    // second time ends the run.
    if (fromIndex >= last) {
        ++loopsDone_;
        if (loopsDone_ >= options_.loops) {
            Finish();
            return;
        }
        nextIndex_ = first;
    } else {
        nextIndex_ = fromIndex + 1;
    }
    if (levels_) levels_->SetLevelIndex(*nextIndex_);
}

int AutoplayBot::Conclude() {
    // Finish has already printed the table if the run ended by itself.
    if (!finished_) Finish();
    return ExitStatus();
}

void AutoplayBot::Finish() {
    finished_ = true;
    finger_.Release();
    std::printf("%s", report_.Table().c_str());
    std::fflush(stdout);
}

void AutoplayBot::Play(LevelController& level) {
    const AutoplayLevelView& view = eyes_.Look(level);
    const bool sameLevel = attemptLevel_.Get() == &level;
    // A level is in play once its HUD is up and the runner answers the joystick.
    const bool inPlay = view.inControl && Shown(gameplayScreen_.Get());
    // Each level instance is one attempt: a revive goes on with it, a retry brings a new instance.
    if (inPlay && !sameLevel && !givingUp_) {
        // A new instance came into play while the old attempt was still open, so the old one
        // counts as lost.
        if (attempt_) EndAttempt(AutoplayAttempt::Result::Lost);
        BeginAttempt(level);
    }
    if (!attempt_ || !sameLevel) {
        finger_.Release();
        return;
    }
    attempt_->seconds += engine::Time::DeltaTime();
    ++attempt_->frames;
    if (!view.runnerStanding) died_ = true;
    if (view.inControl && data_) attempt_->gems = data_->Currency() - startCurrency_;

    if (view.inControl) {
        const float distance = FlatDistance(view.runner, view.gate);
        // The best distance stays put until it is beaten by more than 0.5, so slow gains add up:
        // from 20, reaching 19.6 changes nothing but 19.4 restarts the clock.
        if (distance < bestGateDistance_ - kProgressStep) {
            bestGateDistance_ = distance;
            sinceProgress_ = 0.f;
        } else {
            sinceProgress_ += engine::Time::DeltaTime();
        }
        if (sinceProgress_ >= options_.stuckSeconds) {
            // The bot gives the level up: the run moves on as if it had been lost.
            const int index = attempt_->index;
            // The index was copied out first because EndAttempt clears attempt_.
            EndAttempt(AutoplayAttempt::Result::Stuck);
            // Keeps a new attempt from opening and makes HandleScreens decline a revive, until the
            // retry screen clears it.
            givingUp_ = true;
            MoveOn(index);
            finger_.Release();
            if (!finished_) services_.debugOptions.FinishLevelFail();
            return;
        }
    }

    if (const auto steer = pilot_.Steer(view)) {
        finger_.Steer(*steer, SeenRing());
        return;
    }
    finger_.Release();
    // Pounding the gate: every tap is a punch.
    if (level.GetBonusSequenceView().IsPlaying() && frame_ % kBonusTapInterval == 0 && !finger_.IsTapping()) {
        const engine::vec2 screen = services_.input.ScreenSize();
        finger_.Tap({screen.x * 0.5f, screen.y * 0.5f});
    }
}

// Answers at most one screen a frame, in a fixed order: revive, retry, win, main.
void AutoplayBot::HandleScreens() {
    if (Shown(reviveScreen_.Get())) {
        // A player takes the revive unless giving the level up; once "no thanks" is the only button
        // that answers, he takes that.
        if (!givingUp_ && TapButton(reviveScreen_->rvButton.Get())) {
            if (attempt_) ++attempt_->revives;
            return;
        }
        // During the cooldown this tap is refused as well, so a revive tap is not followed at once
        // by a decline.
        TapButton(reviveScreen_->declineButton.Get());
        return;
    }
    if (Shown(retryScreen_.Get())) {
        if (attempt_) {
            const int index = attempt_->index;
            attempt_->retries = 1;
            EndAttempt(AutoplayAttempt::Result::Lost);
            // The third loss on a level moves the run on; MoveOn also sets the count back to 0.
            if (++lostOnLevel_ >= kTriesPerLevel) MoveOn(index);
        }
        if (finished_) return;
        // Set again just before the tap, so that the level chosen by MoveOn is the one selected;
        // empty until the run first moves on.
        if (nextIndex_ && levels_) levels_->SetLevelIndex(*nextIndex_);
        givingUp_ = false;
        TapButton(retryScreen_->retryButton.Get());
        return;
    }
    const bool levelWin = Shown(levelWinScreen_.Get());
    const bool worldWin = Shown(worldWinScreen_.Get());
    if (levelWin || worldWin) {
        // Done once: EndAttempt empties attempt_, and later frames only repeat the tap until the
        // screen goes.
        if (attempt_) {
            const int index = attempt_->index;
            EndAttempt(AutoplayAttempt::Result::Won);
            MoveOn(index);
        }
        if (finished_) return;
        if (worldWin) {
            TapButton(worldWinScreen_->nextButton.Get());
            return;
        }
        engine::Button* video =
            levelWinScreen_->currencyRvButton ? levelWinScreen_->currencyRvButton->Button() : nullptr;
        // The video button is chosen only when the option is on and the button can answer;
        // otherwise the run goes on with the next button.
        TapButton(options_.takeVideoOffer && video && video->IsInteractable()
                      ? video
                      : levelWinScreen_->nextButton.Get());
        return;
    }
    if (Shown(mainScreen_.Get())) TapButton(mainScreen_->playButton.Get());
}

}  // namespace game
