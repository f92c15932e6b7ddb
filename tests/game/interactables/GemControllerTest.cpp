/*
 * Follows gems from drop to payout: how a drop is spaced out and spread, and how a gem is
 * collected by landing, by touch, by a direct call or after the magnet draws it in. Gems are
 * created through Gems() and watched through LiveGems or an engine Ref that turns empty once the
 * gem is gone. Payouts are read from the data model, where one gem takes the currency from 20 to
 * 21.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/interactables/GemWorld.h"

namespace {

using engine::vec3;
using game::GemController;
using interactables_testing::GemWorld;

// Gems in the air, so that only what a test does to them collects them.
struct FloatingGems : GemWorld {
    // Zero velocity and no gravity keep the gem where it is put, so it cannot be collected by
    // landing.
    GemController& Floating(vec3 position) {
        GemController& gem = Gems().Create(position, vec3{0.f});
        gem.Rigidbody().SetUseGravity(false);
        return gem;
    }
};

struct DropCase {
    const char* name;
    int amount;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class GemDrops : public GemWorld, public testing::WithParamInterface<DropCase> {};

TEST_P(GemDrops, ComeOneEveryTenthOfASecondAndSpreadOnlyWhenSeveral) {
    const int amount = GetParam().amount;
    const vec3 origin{0.f, 3.f, 0.f};
    const vec3 velocity{0.f, 4.f, 1.f};

    // Starting 3 up with an upward speed of 4 keeps the gems airborne for the whole loop, so none
    // lands and disappears while they are being counted.
    Gems().Create(origin, velocity, amount);

    std::vector<vec3> launches;
    for (int k = 0; k < amount; ++k) {
        const auto gems = LiveGems();
        // The first gem is due at once. For three gems the counts are 1, 2 and 3 at 0, 0.1 and 0.2
        // s, and the check after the loop, at 0.3 s, would catch a fourth.
        ASSERT_EQ(static_cast<int>(gems.size()), k + 1) << "gem " << k << " is due " << 0.1f * k << " s in";
        launches.push_back(gems.back()->Rigidbody().Velocity());
        EXPECT_NEAR(glm::distance(gems.back()->transform().Position(), origin), 0.f, 0.3f);
        Seconds(0.1f);
    }
    EXPECT_EQ(static_cast<int>(LiveGems().size()), amount) << "no more gems than asked for";
    for (const vec3& launch : launches) {
        const vec3 offset = launch - velocity;
        if (amount == 1) {
            EXPECT_NEAR(glm::length(offset), 0.f, 0.3f) << "a single gem flies straight";
        } else {
            EXPECT_LE(glm::length(engine::Flat(offset)), 0.5f + 0.3f);
        }
    }
    if (amount > 1) {
        EXPECT_GT(glm::distance(engine::Flat(launches[0]), engine::Flat(launches[1])), 0.01f)
            << "each gem of a chain drop takes its own direction";
    }
}

INSTANTIATE_TEST_SUITE_P(Amounts, GemDrops,
                         testing::Values(DropCase{"Single", 1}, DropCase{"ChainOfThree", 3}),
                         [](const auto& info) { return info.param.name; });

TEST_F(GemWorld, NoGemsForAnEmptyDrop) {
    Gems().Create(vec3{0.f, 3.f, 0.f}, 0);
    Gems().Create(vec3{0.f, 3.f, 0.f}, -2);
    // The wait covers gems that would come late, since those of a chain drop arrive a tenth of a
    // second apart.
    Seconds(0.5f);
    EXPECT_TRUE(LiveGems().empty());
}

TEST_F(GemWorld, GemLandingOnTheGroundIsCollectedATenthOfASecondLaterFarFromThePlayer) {
    Gems().Create(vec3{5.f, 0.6f, 5.f}, vec3{0.f});
    int landedAt = -1;
    int frame = 0;
    // The limit of 120 frames ends the loop if the gem is not collected, so the checks below fail
    // instead of the test hanging.
    for (; frame < 120 && !LiveGems().empty(); ++frame) {
        // Keeps the first frame that finds the gem below 0.16. At 60 frames a second the 0.1 s
        // delay is 6 frames, with 2 allowed either way.
        if (landedAt < 0 && LiveGems().front()->transform().Position().y < 0.16f) landedAt = frame;
        t.Frame();
    }
    ASSERT_GE(landedAt, 0);
    EXPECT_NEAR(frame - landedAt, 6, 2) << "collected 0.1 s after touching the ground";
    EXPECT_TRUE(LiveGems().empty()) << "collected without the player";
    EXPECT_EQ(dataModel->Currency(), 21);
    EXPECT_EQ(awarded, std::vector<int>{1});
}

TEST_F(FloatingGems, GemTouchingThePlayerIsCollectedOnce) {
    GemController& gem = Floating(player->transform().Position() + vec3{0.f, 1.f, 0.3f});
    engine::Ref<GemController> alive(&gem);
    t.Frame();
    EXPECT_FALSE(alive) << "collected and gone at the end of the frame it was touched in";
    // A further frame gives a second payout the chance to show up.
    t.Frame();
    EXPECT_EQ(dataModel->Currency(), 21);
    EXPECT_EQ(awarded, std::vector<int>{1});
    EXPECT_EQ(earnView->AnimatingCoins(), 1);
}

TEST_F(FloatingGems, GemConsumedTwiceBeforeItIsGonePaysOnce) {
    GemController& gem = Floating(player->transform().Position() + vec3{0.f, 1.f, 3.5f});
    engine::Ref<GemController> alive(&gem);
    gem.TryConsume();
    EXPECT_TRUE(gem.IsConsumed());
    // The gem exists until the frame ends, so this call reaches a live object and must be turned
    // away because the gem is already consumed.
    gem.TryConsume();
    t.Frame();
    EXPECT_FALSE(alive);
    EXPECT_EQ(dataModel->Currency(), 21);
    EXPECT_EQ(awarded, std::vector<int>{1});
}

TEST_F(FloatingGems, GemOutOfReachStaysUntilTheMagnetPullsItIn) {
    GemController& far = Floating(player->transform().Position() + vec3{0.f, 1.f, 3.5f});
    // At 2.5 and 3.5 along z from the player, the two gems lie on either side of the magnet's
    // reach.
    GemController& near = Floating(player->transform().Position() + vec3{0.f, 1.f, 2.5f});
    engine::Ref<GemController> nearAlive(&near);
    const vec3 farStart = far.transform().Position();

    Seconds(0.1f);
    EXPECT_NEAR(glm::distance(far.transform().Position(), farStart), 0.f, 1e-4f) << "beyond the magnet";
    EXPECT_LT(near.Rigidbody().Velocity().z, -0.5f) << "pulled toward the player";
    Seconds(1.f);
    // Asked through the Ref, since the plain reference no longer names a live gem once it is
    // collected.
    EXPECT_FALSE(nearAlive) << "pulled in and collected";
    EXPECT_FALSE(far.IsConsumed());
    EXPECT_EQ(dataModel->Currency(), 21);
}

}  // namespace
