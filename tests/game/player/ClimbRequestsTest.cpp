/*
 * Checks whether the player accepts a request to climb a ladder, hang from a ledge, balance on a
 * beam or attack, depending on what he is doing. SetUp places one cover, one ledge, one ladder and
 * two beams away from him. A case then brings him into a situation with Bring, sends one request
 * with Ask and compares the state before and after. A refusal has to leave the very same state
 * object running, while an accepted climb has to start a new state bound to the volume that was
 * asked for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "game/input/InputController.h"
#include "game/interactables/BalanceController.h"
#include "game/interactables/CoverController.h"
#include "game/interactables/EdgeHangAnimatorRelay.h"
#include "game/interactables/EdgeHangController.h"
#include "game/interactables/LadderView.h"
#include "game/player/PlayerWorld.h"
#include "game/player/states/BalanceState.h"
#include "game/player/states/ClimbLadderState.h"
#include "game/player/states/CoverMoveState.h"
#include "game/player/states/DeadState.h"
#include "game/player/states/DefaultMoveState.h"
#include "game/player/states/EdgeHangState.h"
#include "game/player/states/MeleeState.h"

namespace {

using engine::vec3;
using player_testing::PlayerWorld;

// What the player is doing when a request comes.
enum class Doing { Running, WithoutControl, Dead, Attacking, InCover, OnLadder, Hanging, Balancing };
// The request.
enum class Asks { Ladder, Hang, Balance, StopThisBalance, StopOtherBalance, Attack };
// What follows: the state that was running (the very same object), or a fresh one of a kind.
enum class Then { Unchanged, Ladder, Hang, Balance, Running, Attack };

// One row of the rules: situation, request, result. The last field is read only for rows that
// start in cover.
struct RequestCase {
    std::string name;
    Doing doing;
    Asks asks;
    Then then;
    // Whether the cover the player was in (if any) is still remembered afterwards.
    bool coverRemembered = false;
};

std::ostream& operator<<(std::ostream& out, const RequestCase& c) {
    return out << c.name;
}

// The shipped ledge, ladder and beams far off the player's way, so only the requests under test
// move him onto them.
struct ClimbRequests : PlayerWorld, testing::WithParamInterface<RequestCase> {
    game::EdgeHangController* ledge = nullptr;
    game::LadderView* ladder = nullptr;
    game::BalanceController* beam = nullptr;
    game::BalanceController* otherBeam = nullptr;
    game::CoverController* cover = nullptr;

    void SetUp() override {
        // The level's touch tracker, as the main scene's would be: there before any state asks.
        container.Bind<game::InputController>().FromNewComponentOnNewGameObject().AsSingle();
        // Resolving makes the single instance now; the binding alone may wait until someone asks
        // for it.
        container.Resolve<game::InputController>();
        Ground(-5.f, 60.f);
        cover = &Cover("Cover", vec3(-6.f, 0.f, 30.f));
        SpawnWithControl();
        ledge = Ledge(vec3(9.f, 0.f, 20.f));
        ladder = Ladder(vec3(-9.f, 0.f, 20.f));
        beam = Beam("Beam", vec3(9.f, 0.f, 40.f));
        otherBeam = Beam("Other Beam", vec3(-9.f, 0.f, 40.f));
        t.Frame();
    }

    // A volume far off the player's way with `T` on it (injected from the level), made live.
    template <typename T>
    T& Volume(const std::string& name, vec3 position,
              const std::function<void(engine::GameObject&, T&)>& fill) {
        engine::GameObject& object = t.Create(name, &levelRoot.transform());
        // The object stays inactive until fill has set the fields and the container has injected
        // the component, so nothing on it runs half set up. Activating it earlier would start the
        // component without its dependencies. fill gets the object too, since the references it
        // sets can be children made under it.
        object.SetActive(false);
        object.SetLayer(engine::Layers::NameToLayer("Trigger"));
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        // Half the height as the centre puts the bottom of the box at the object's own level: 0.9
        // - 1.8 / 2 = 0.
        box.SetCenter(vec3(0.f, 0.9f, 0.f));
        box.SetSize(vec3(2.f, 1.8f, 4.f));
        T& component = object.AddComponent<T>();
        fill(object, component);
        container.InjectComponent(component);
        object.SetActive(true);
        return component;
    }

    game::EdgeHangController* Ledge(vec3 position) {
        return &Volume<game::EdgeHangController>(
            "Ledge", position, [this](engine::GameObject& object, game::EdgeHangController& edge) {
                edge.hangPoint = &t.Create("Hang Point", &object.transform()).transform();
                engine::GameObject& climb = t.Create("Climb", &object.transform());
                edge.animator = &climb.AddComponent<engine::Animator>();
                climb.AddComponent<game::EdgeHangAnimatorRelay>();
                // Made under the animated object and not directly under the ledge, so this point
                // follows when that object moves.
                edge.point = &t.Create("Point", &climb.transform()).transform();
            });
    }

    game::LadderView* Ladder(vec3 position) {
        return &Volume<game::LadderView>(
            "Ladder", position, [this](engine::GameObject& object, game::LadderView& ladder) {
                ladder.point = &t.Create("Line", &object.transform()).transform();
            });
    }

    game::BalanceController* Beam(const std::string& name, vec3 position) {
        return &Volume<game::BalanceController>(name, position,
                                                [](engine::GameObject&, game::BalanceController&) {});
    }

    // Relies on SetUp having left the player running with control, so Running needs no step here
    // and the other situations start from there.
    void Bring(Doing doing) {
        switch (doing) {
            case Doing::Running:
                break;
            case Doing::WithoutControl:
                player->SetControl(false);
                break;
            case Doing::Dead:
                player->Die();
                break;
            case Doing::Attacking:
                player->TryStartMeleeState(Enemy(vec3(0.f, 0.f, 1.f)));
                break;
            case Doing::InCover:
                player->TryStartCover(*cover);
                break;
            case Doing::OnLadder:
                // A finger on the screen keeps the player on the ladder.
                Touch(true);
                // The frame lets the touch be registered before the climb starts.
                t.Frame();
                player->TryClimbLadder(*ladder);
                break;
            case Doing::Hanging:
                player->TryStartEdgeHangState(*ledge);
                break;
            case Doing::Balancing:
                player->TryStartBalanceState(*beam);
                break;
        }
    }

    void Ask(Asks asks) {
        switch (asks) {
            case Asks::Ladder:
                player->TryClimbLadder(*ladder);
                break;
            case Asks::Hang:
                player->TryStartEdgeHangState(*ledge);
                break;
            case Asks::Balance:
                player->TryStartBalanceState(*beam);
                break;
            // The two stop requests differ just in the beam they name: Bring balances the player
            // on beam, so this one matches and StopOtherBalance does not.
            case Asks::StopThisBalance:
                player->TryStopBalanceState(*beam);
                break;
            case Asks::StopOtherBalance:
                player->TryStopBalanceState(*otherBeam);
                break;
            case Asks::Attack:
                player->TryStartMeleeState(Enemy(vec3(0.f, 0.f, 1.f)));
                break;
        }
    }

    // For the three climbing states the type alone is not enough: the state also has to hold the
    // volume that was asked for. The cast result is tested first because it is null when another
    // state runs. Unchanged cannot be answered here, since that needs the earlier state, so it
    // gives false and the test compares pointers instead.
    bool IsA(Then then) {
        switch (then) {
            case Then::Ladder: {
                auto* state = CurrentStateAs<game::ClimbLadderState>();
                return state && state->LadderView() == ladder;
            }
            case Then::Hang: {
                auto* state = CurrentStateAs<game::EdgeHangState>();
                return state && state->EdgeHangController() == ledge;
            }
            case Then::Balance: {
                auto* state = CurrentStateAs<game::BalanceState>();
                return state && state->BalanceController() == beam;
            }
            case Then::Running:
                return CurrentStateAs<game::DefaultMoveState>() != nullptr;
            case Then::Attack:
                return CurrentStateAs<game::MeleeState>() != nullptr;
            case Then::Unchanged:
                break;
        }
        return false;
    }
};

TEST_P(ClimbRequests, AreTakenOrRefusedByTheirRules) {
    const RequestCase& c = GetParam();
    Bring(c.doing);
    // This frame lets the situation settle, and the state is read after it, so a change during the
    // frame is not taken for an effect of the request.
    t.Frame();
    game::IState* before = player->CurrentState();

    // No frame runs after the request, so the state has to change within the call itself.
    Ask(c.asks);

    if (c.then == Then::Unchanged) {
        EXPECT_EQ(player->CurrentState(), before) << "the request was refused: nothing changes";
    } else {
        EXPECT_NE(player->CurrentState(), before) << "a fresh state for every activation";
        EXPECT_TRUE(IsA(c.then)) << "the wrong state runs";
    }
    if (c.doing == Doing::InCover) {
        EXPECT_EQ(player->RememberedCover() != nullptr, c.coverRemembered);
    }
}

// Read as rules: without control or when dead, all three climbs are refused. During an attack the
// ladder is refused, but a ledge or a beam interrupts it. A climb already under way refuses a
// second request of its own kind, while a ladder gives way to a ledge and a ledge to a ladder. An
// attack is refused while hanging and accepted on the beam. Leaving a beam counts only for the
// beam the player is on. Of the three climbs, only the ladder keeps the cover remembered.
INSTANTIATE_TEST_SUITE_P(
    Requests, ClimbRequests,
    testing::Values(
        RequestCase{"RunningClimbsALadder", Doing::Running, Asks::Ladder, Then::Ladder},
        RequestCase{"RunningGrabsALedge", Doing::Running, Asks::Hang, Then::Hang},
        RequestCase{"RunningStepsOntoABeam", Doing::Running, Asks::Balance, Then::Balance},
        RequestCase{"NoLadderWithoutControl", Doing::WithoutControl, Asks::Ladder, Then::Unchanged},
        RequestCase{"NoLedgeWithoutControl", Doing::WithoutControl, Asks::Hang, Then::Unchanged},
        RequestCase{"NoBeamWithoutControl", Doing::WithoutControl, Asks::Balance, Then::Unchanged},
        RequestCase{"NoLadderWhenDead", Doing::Dead, Asks::Ladder, Then::Unchanged},
        RequestCase{"NoLedgeWhenDead", Doing::Dead, Asks::Hang, Then::Unchanged},
        RequestCase{"NoBeamWhenDead", Doing::Dead, Asks::Balance, Then::Unchanged},
        RequestCase{"NoLadderDuringAnAttack", Doing::Attacking, Asks::Ladder, Then::Unchanged},
        RequestCase{"ALedgeInterruptsAnAttack", Doing::Attacking, Asks::Hang, Then::Hang},
        RequestCase{"ABeamInterruptsAnAttack", Doing::Attacking, Asks::Balance, Then::Balance},
        RequestCase{"NoSecondLadderWhileClimbing", Doing::OnLadder, Asks::Ladder, Then::Unchanged},
        RequestCase{"ALedgeFromTheLadder", Doing::OnLadder, Asks::Hang, Then::Hang},
        RequestCase{"NoSecondHangWhileHanging", Doing::Hanging, Asks::Hang, Then::Unchanged},
        RequestCase{"NoAttackWhileHanging", Doing::Hanging, Asks::Attack, Then::Unchanged},
        RequestCase{"ALadderFromTheLedge", Doing::Hanging, Asks::Ladder, Then::Ladder},
        RequestCase{"NoSecondBalanceWhileBalancing", Doing::Balancing, Asks::Balance, Then::Unchanged},
        RequestCase{"LeavingTheBeamRunsFree", Doing::Balancing, Asks::StopThisBalance, Then::Running},
        RequestCase{"LeavingAnotherBeamKeepsBalancing", Doing::Balancing, Asks::StopOtherBalance,
                    Then::Unchanged},
        RequestCase{"LeavingABeamWhileRunningChangesNothing", Doing::Running, Asks::StopThisBalance,
                    Then::Unchanged},
        RequestCase{"AnAttackFromTheBeam", Doing::Balancing, Asks::Attack, Then::Attack},
        RequestCase{"ALadderKeepsTheCover", Doing::InCover, Asks::Ladder, Then::Ladder, true},
        RequestCase{"ALedgeForgetsTheCover", Doing::InCover, Asks::Hang, Then::Hang, false},
        RequestCase{"ABeamForgetsTheCover", Doing::InCover, Asks::Balance, Then::Balance, false}),
    [](const testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

// After a beam that was entered from cover, the player runs free: the beam forgot the cover.
using ClimbRequestsFromCover = ClimbRequests;

// The alias gives this test its own suite name. It is a TEST_F and has no parameter, so it must
// not call GetParam.
TEST_F(ClimbRequestsFromCover, LeavingABeamEnteredFromCoverRunsFree) {
    // The three calls follow each other without a frame, so each has to take effect at once: the
    // stop has to find the balance state already running.
    player->TryStartCover(*cover);
    player->TryStartBalanceState(*beam);
    player->TryStopBalanceState(*beam);

    EXPECT_NE(CurrentStateAs<game::DefaultMoveState>(), nullptr);
    EXPECT_EQ(player->RememberedCover(), nullptr);
}

}  // namespace
