/*
 * Follows a throwable object from pickup to release, drop or burst, and the player from the throw
 * back to running. Start builds the level, the player and one crate; TryStartThrowState then
 * attaches the object and picks the target at once, while the release comes frames later from the
 * throw clip. Tests therefore check pickup and target straight after the request, but step frames
 * before they check the flight. Two parameterized fixtures cover whom the throw goes at and when a
 * throw may start. Guards have to be queued before Start, because the level creates them as it
 * spawns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "game/economy/CurrencyController.h"
#include "game/interactables/ShardView.h"
#include "game/interactables/ThrowableController.h"
#include "game/player/PlayerWorld.h"
#include "game/player/states/DefaultMoveState.h"
#include "game/player/states/ThrowState.h"

namespace {

using engine::vec3;
using player_testing::PlayerWorld;

// The shipped player and crate on open ground; the crate lies far off the player's way, so it is
// picked up only when a test asks for it.
struct Throwing : PlayerWorld {
    // Null until Start has run; a test that builds its own level without Start has no crate.
    game::ThrowableController* crate = nullptr;

    game::ThrowableController& Throwable(const std::string& prefab, vec3 position) {
        engine::InstantiateOptions options;
        options.parent = &levelRoot.transform();
        options.position = position;
        return *container.InstantiatePrefab(Template(prefab), options)
                    .GetComponent<game::ThrowableController>();
    }

    // The order matters: the coin counter is bound before any guard exists, and the crate is made
    // after the spawn, which binds the level and creates the player.
    void Start(vec3 position = vec3(0.f)) {
        // Knocked-out guards drop gems, which look for the coin counter; nobody collects them here.
        container.BindInstance(t.Create("Currency").AddComponent<game::CurrencyController>());
        // Reaches back to z = -30 so that guards placed behind the player have ground under them.
        // It is 20 wide, from x = -10 to 10, so objects at x = 9 or -9 still lie on it.
        Ground(-30.f, 60.f);
        SpawnWithControl(position);
        crate = &Throwable("prefabs/interactables/ThrowableCrate", vec3(9.f, 0.35f, 0.f));
        t.Frame();
    }

    game::ThrowState* Throw() { return CurrentStateAs<game::ThrowState>(); }
    int LayerOf(const game::ThrowableController& object) const { return object.gameObject().Layer(); }
    static int Layer(std::string_view name) { return engine::Layers::NameToLayer(name); }
};

TEST_F(Throwing, PickingUpTakesTheObjectIntoTheHandsWithinAFifthOfASecond) {
    Start();
    player->TryStartThrowState(*crate);

    ASSERT_NE(Throw(), nullptr);
    EXPECT_EQ(Throw()->ThrowableController(), crate);
    EXPECT_TRUE(crate->IsAttached());
    EXPECT_TRUE(crate->Rigidbody().IsKinematic());
    EXPECT_FALSE(crate->Rigidbody().DetectCollisions());
    EXPECT_EQ(crate->transform().Parent()->gameObject().Name(), "Throwable Container");
    EXPECT_EQ(LayerOf(*crate), Layer("Throwable Ignore Player"));
    // Seconds rounds to whole frames at 60 per second. The extra 0.02 s adds 1.2 frames, so
    // rounding cannot stop short of the attach time.
    Seconds(game::ThrowableController::kAttachDuration + 0.02f);
    EXPECT_LT(glm::length(crate->transform().LocalPosition()), 1e-3f) << "in the hands";
}

TEST_F(Throwing, WithNoGuardInReachTheThrowGoesStraightAheadAndRunningResumes) {
    Start();
    player->TryStartThrowState(*crate);
    ASSERT_NE(Throw(), nullptr);
    EXPECT_EQ(Throw()->Target(), nullptr);
    // Saved at pickup, so the flight is measured against the heading the player had before the
    // throw played.
    const vec3 forward = player->transform().Forward();

    // Stops on the frame of release, so the velocity is read before the flight can change it much.
    // The limit of 60 frames turns a throw that never comes into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 60 && !crate->IsThrown(); ++i) t.Frame();
    ASSERT_TRUE(crate->IsThrown()) << "the throw clip's moment released it";
    EXPECT_FALSE(crate->IsAttached());
    EXPECT_EQ(crate->transform().Parent(), &level->RuntimeGeneratedRootTransform());
    const vec3 velocity = crate->Rigidbody().Velocity();
    EXPECT_NEAR(glm::length(velocity), glm::length(settings.throwVelocity), 0.5f);
    // A dot product above 0.95 allows about 18 degrees off the heading, which leaves room for the
    // upward part of the throw.
    EXPECT_GT(glm::dot(glm::normalize(velocity), forward), 0.95f);
    EXPECT_NE(CurrentStateAs<game::DefaultMoveState>(), nullptr);
}

// The fallback pick, when the aim assist (ahead, within its cone) finds nobody alive.
struct ThrowTarget {
    const char* name;
    std::vector<vec3> guards;
    // Matches guards by index and may be shorter; guards without an entry stay alive. With two
    // guards, {true} knocks out only the first.
    std::vector<bool> dead;
    int expected;  // index of the guard thrown at, -1 for none
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ThrowTarget& c, std::ostream* os) {
    *os << c.name;
}

struct ThrowTargets : Throwing, testing::WithParamInterface<ThrowTarget> {};

TEST_P(ThrowTargets, TheThrowGoesAtTheRightGuard) {
    const ThrowTarget& c = GetParam();
    // Queued before Start, since guards added later would not be created.
    for (const vec3& position : c.guards) Guard(position, 0.f);
    Start();
    // The hits land before the request because the target is read right after it, with no frame in
    // between.
    for (size_t i = 0; i < c.dead.size(); ++i)
        if (c.dead[i]) GuardAt(i).OnHit(GuardAt(i).transform().Position(), vec3(0.f, 0.f, 1.f), 1.f);
    player->TryStartThrowState(*crate);
    ASSERT_NE(Throw(), nullptr);
    // The sign is checked before the cast, as -1 would become a huge index and make GuardAt throw.
    game::ComputerPlayerController* expected =
        c.expected < 0 ? nullptr : &GuardAt(static_cast<size_t>(c.expected));
    EXPECT_EQ(Throw()->Target(), expected);
}

// The fallback reach is 6 and includes its edge: a guard at z = -6 is picked, one at -6.5 is not.
// Among several in reach the last in the list wins, not the nearest: of two guards about 3.2 and
// 5.1 away, index 1 is picked. If that one is dead, the pick is index 0. A living guard ahead
// beats this rule, so the pair at z = 4 and z = -3 gives 0, and 1 once the guard ahead is dead.
INSTANTIATE_TEST_SUITE_P(
    Picks, ThrowTargets,
    testing::Values(ThrowTarget{"OneBehindWithinReach", {{0.f, 0.f, -4.f}}, {}, 0},
                    ThrowTarget{"OneBehindOutOfReach", {{0.f, 0.f, -6.5f}}, {}, -1},
                    ThrowTarget{"OneAtExactlyTheReach", {{0.f, 0.f, -6.f}}, {}, 0},
                    ThrowTarget{"TwoBehindTheLastOfTheList", {{1.f, 0.f, -3.f}, {-1.f, 0.f, -5.f}}, {}, 1},
                    ThrowTarget{"TheDeadAreSkipped", {{1.f, 0.f, -3.f}, {-1.f, 0.f, -5.f}}, {false, true}, 0},
                    ThrowTarget{"AheadTheAimAssistWins", {{0.f, 0.f, 4.f}, {0.f, 0.f, -3.f}}, {}, 0},
                    ThrowTarget{
                        "ADeadAimAssistPickFallsBack", {{0.f, 0.f, 4.f}, {0.f, 0.f, -3.f}}, {true}, 1}),
    [](const testing::TestParamInfo<ThrowTarget>& info) { return std::string(info.param.name); });

// When a throw may start.
struct ThrowRequest {
    const char* name;
    // What happens to the player before the request. Inside this struct Throwing names the
    // enumerator and hides the fixture of the same name, so the tests write
    // ThrowRequest::Throwing.
    enum Before { Nothing, NoControl, Dead, Throwing } before;
    bool accepted;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ThrowRequest& c, std::ostream* os) {
    *os << c.name;
}

struct ThrowRequests : Throwing, testing::WithParamInterface<ThrowRequest> {};

TEST_P(ThrowRequests, AreRefusedWithoutControlDeadOrWhileThrowing) {
    const ThrowRequest& c = GetParam();
    Start();
    // A second object, so that in the already throwing case the refused one can be told apart from
    // the crate in the hands.
    game::ThrowableController& second =
        Throwable("prefabs/interactables/ThrowableBarrel", vec3(-9.f, 0.45f, 0.f));
    t.Frame();
    if (c.before == ThrowRequest::NoControl) player->SetControl(false);
    if (c.before == ThrowRequest::Dead)
        player->OnHit(player->transform().Position(), vec3(0.f, 0.f, 1.f), 1.f);
    if (c.before == ThrowRequest::Throwing) player->TryStartThrowState(*crate);
    // Taken after the preparation, so a refusal is compared with the state that step left, which
    // is null without control.
    game::IState* before = player->CurrentState();

    player->TryStartThrowState(second);

    EXPECT_EQ(second.IsAttached(), c.accepted);
    if (c.accepted) {
        ASSERT_NE(Throw(), nullptr);
        EXPECT_EQ(Throw()->ThrowableController(), &second);
    } else {
        EXPECT_EQ(player->CurrentState(), before) << "a refused request changes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, ThrowRequests,
                         testing::Values(ThrowRequest{"Running", ThrowRequest::Nothing, true},
                                         ThrowRequest{"WithoutControl", ThrowRequest::NoControl, false},
                                         ThrowRequest{"Dead", ThrowRequest::Dead, false},
                                         ThrowRequest{"AlreadyThrowing", ThrowRequest::Throwing, false}),
                         [](const testing::TestParamInfo<ThrowRequest>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Throwing, AThrowLeavesTheRememberedCover) {
    Start();
    game::CoverController& cover = Cover("Cover", vec3(-8.f, 0.f, 20.f));
    player->TryStartCover(cover);
    ASSERT_EQ(player->RememberedCover(), &cover);
    player->TryStartThrowState(*crate);
    // The cover is forgotten at the request itself, not at the release. Were it still remembered,
    // resuming movement after the throw could lead back into cover.
    EXPECT_EQ(player->RememberedCover(), nullptr);
    for (int i = 0; i < 60 && !crate->IsThrown(); ++i) t.Frame();
    EXPECT_NE(CurrentStateAs<game::DefaultMoveState>(), nullptr) << "free running after the throw, not cover";
}

TEST_F(Throwing, AThrowEndedEarlyDropsTheObjectWhichCanBePickedUpAgainLater) {
    Start();
    player->TryStartThrowState(*crate);
    // Six frames, early enough that the clip has not released the crate; the IsThrown check below
    // confirms it.
    Seconds(0.1f);
    // Losing control ends the throw state, and that is what drops the object.
    player->SetControl(false);

    EXPECT_FALSE(crate->IsAttached());
    EXPECT_FALSE(crate->IsThrown());
    EXPECT_FALSE(crate->Rigidbody().IsKinematic());
    EXPECT_TRUE(crate->Rigidbody().DetectCollisions());
    EXPECT_EQ(crate->transform().Parent(), &level->RuntimeGeneratedRootTransform());
    EXPECT_EQ(LayerOf(*crate), Layer("Throwable Ignore Player")) << "still ignoring the player for a while";
    Seconds(game::ThrowableController::kIgnorePlayerAfterRelease + 0.1f);
    EXPECT_EQ(LayerOf(*crate), Layer("Default"));
    EXPECT_FALSE(crate->IsDestructed()) << "a drop is no throw: it does not burst";

    player->SetControl(true);
    player->TryStartThrowState(*crate);
    EXPECT_TRUE(crate->IsAttached());
}

TEST_F(Throwing, ABurstSharesOneFadingMaterialCopyAmongTheShardsAndRemovesTheObject) {
    Start();
    crate->Throw(vec3(0.f, 0.f, 5.f));
    // Read before the burst, to compare with the material the shards get.
    const auto shared =
        crate->visuals->GetChild(0).gameObject().GetComponent<engine::MeshRenderer>()->SharedMaterial();
    crate->Destruct();
    // The repeat must do nothing: a second burst would give eight shards instead of four.
    crate->Destruct();
    t.Frame();

    auto shards =
        level->RuntimeGeneratedRootTransform().gameObject().GetComponentsInChildren<game::ShardView>();
    ASSERT_EQ(shards.size(), 4u) << "once only, one shard per piece";
    const auto copy = shards.front()->GetComponent<engine::MeshRenderer>()->SharedMaterial();
    EXPECT_NE(copy, shared);
    for (game::ShardView* shard : shards) {
        EXPECT_EQ(shard->GetComponent<engine::MeshRenderer>()->SharedMaterial(), copy);
        EXPECT_EQ(shard->gameObject().Layer(), Layer("Flying Shard"));
    }
    Seconds(game::ThrowableController::kFadeDuration + 0.05f);
    EXPECT_EQ(copy->MainColor(), settings.enemyDeadColor);
    EXPECT_NE(shared->MainColor(), settings.enemyDeadColor) << "other crates keep their colour";
    // The crate was the level's only throwable, so an empty search shows that its object is gone.
    EXPECT_TRUE(
        level->RootTransform().gameObject().GetComponentsInChildren<game::ThrowableController>().empty());
    Seconds(game::ShardView::kEffectDuration);
    for (game::ShardView* shard : shards) {
        EXPECT_FALSE(shard->IsHurting());
        EXPECT_EQ(shard->gameObject().Layer(), Layer("Dead Player Fase 2")) << "only debris now";
    }
}

TEST_F(Throwing, AThrowableWithoutVisualsIsReportedByNameAndStillHandsThePlayerBack) {
    std::vector<std::string> lines;
    // The sink writes to a local vector, so it has to be reset before this test returns.
    engine::Log::SetSink([&lines](engine::Log::Level, const std::string& line) { lines.push_back(line); });
    // Builds the level by hand instead of through Start, so the bare box is its only throwable.
    Ground(-30.f, 60.f);
    SpawnWithControl();
    engine::GameObject& plain = t.Create("Bare Box", &levelRoot.transform());
    // Kept inactive until its components are added and injected, so it wakes up complete apart
    // from the visuals.
    plain.SetActive(false);
    plain.transform().SetPosition(vec3(9.f, 0.5f, 0.f));
    plain.AddComponent<engine::Rigidbody>();
    plain.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
    auto& bare = plain.AddComponent<game::ThrowableController>();
    container.InjectComponent(bare);
    const bool logging = engine::Log::Enabled();
    // The fixture mutes the log. It is switched on just for the activation and one frame, so
    // exactly one line is expected.
    engine::Log::SetEnabled(true);
    plain.SetActive(true);
    t.Frame();
    engine::Log::SetEnabled(logging);
    engine::Log::SetSink({});

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find("'Bare Box' has no 'visuals'"), std::string::npos) << lines.front();
    player->TryStartThrowState(bare);
    for (int i = 0; i < 60 && !bare.IsThrown(); ++i) t.Frame();
    EXPECT_TRUE(bare.IsThrown());
    EXPECT_NE(CurrentStateAs<game::DefaultMoveState>(), nullptr);
    Seconds(1.f);
    // With no visuals there are no pieces to turn into shards, even a second after the release.
    EXPECT_TRUE(level->RuntimeGeneratedRootTransform()
                    .gameObject()
                    .GetComponentsInChildren<game::ShardView>()
                    .empty());
}

}  // namespace
