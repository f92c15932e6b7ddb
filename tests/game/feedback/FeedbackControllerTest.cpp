/*
 * Checks what one feedback request sets off: a haptic pulse, a camera shake, both or neither. A
 * table drives the main test, where each row picks the raiser, the platform filter, the vibration
 * switch and the kind of request, and states the expected pulses and shake. MakeFeedback binds the
 * rig and filter before creating the controller, then Raise sends the request. Two further tests
 * cover the Android filter by itself and a controller that has no camera rig.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../camera/CameraWorld.h"
#include "engine/async/Tween.h"
#include "engine/services/Haptics.h"
#include "game/camera/AbstractCameraController.h"
#include "game/feedback/AndroidFeedbackFilter.h"
#include "game/feedback/FeedbackController.h"
#include "game/feedback/FeedbackTypes.h"
#include "game/feedback/IFeedbackFilter.h"
#include "game/feedback/IFeedbackObject.h"
#include "game/feedback/IosFeedbackFilter.h"

using camera_testing::CameraWorld;
using engine::HapticType;
using game::CameraShakes;
using game::FeedbackController;
using game::FeedbackTypes;

namespace {

// Stand-ins for the game's raisers: one that may raise feedback, one that may
// not.
struct Raiser : game::IFeedbackObject {};
// Shares no base with Raiser and lacks IFeedbackObject, which is the difference the unmarked rows
// test. The virtual destructor makes it polymorphic, so its type can be examined at run time.
struct Stranger {
    virtual ~Stranger() = default;
};

// None leaves IFeedbackFilter unbound in the container, which is different from a filter that
// passes everything.
enum class Filter { None, Android, Ios };
enum class Request { Haptic, Shake, HapticAndShake, HapticAndModel };

struct FeedbackCase {
    // Becomes part of the gtest test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    // True raises the request from a Raiser, false from a Stranger.
    bool marked;
    Filter filter;
    bool hapticEnabled;
    Request request;
    int id;
    // Compared with the total played since the fixture was built; each row sends one request, so
    // it is 0 or 1.
    int pulses;
    bool shakes;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const FeedbackCase& c, std::ostream* os) {
    *os << c.name;
}

// CameraWorld is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second testing::Test base.
struct FeedbackWorld : camera_testing::CameraWorld, testing::WithParamInterface<FeedbackCase> {
    engine::Haptics haptics;
    game::AndroidFeedbackFilter android;
    game::IosFeedbackFilter ios;

    FeedbackController& MakeFeedback(Filter filter) {
        // Bound as the composition root binds the scene's rig.
        container.Bind<game::CameraController, game::AbstractCameraController>().FromInstance(MakeRig());
        // The filter has to be bound before the controller is instantiated below, since that is
        // when the container supplies its dependencies.
        if (filter == Filter::Android) container.Bind<game::IFeedbackFilter>().FromInstance(android);
        if (filter == Filter::Ios) container.Bind<game::IFeedbackFilter>().FromInstance(ios);
        return container.InstantiateComponentOnNewGameObject<FeedbackController>();
    }
    // Read straight after the request with no frame stepped in between, so a shake has to start
    // its tween on the camera's transform within the call itself.
    bool CameraShaking() const { return engine::Tween::IsTweening(camera->transform()); }
};

// A template because the raisers have no common base; the pointer reaches the controller with its
// own static type.
template <typename T>
void Raise(FeedbackController& feedback, const T* invoker, Request request, int id) {
    switch (request) {
        case Request::Haptic:
            return feedback.Feedback(invoker, HapticType::HeavyImpact, id);
        case Request::Shake:
            return feedback.Feedback(invoker, CameraShakes::Light, true, id);
        case Request::HapticAndShake:
            return feedback.Feedback(invoker, HapticType::MediumImpact, CameraShakes::Light, true, id);
        // Passes its own shake values instead of a preset, and false where the other shake
        // requests pass true.
        case Request::HapticAndModel:
            return feedback.Feedback(invoker, HapticType::LightImpact,
                                     game::ShakeModel{0.3f, 0.1f, 10, 45, true}, false, id);
    }
}

}  // namespace

TEST_P(FeedbackWorld, DecidesWhatARequestPlays) {
    const FeedbackCase& c = GetParam();
    FeedbackController& feedback = MakeFeedback(c.filter);
    feedback.SetIsHapticEnabled(c.hapticEnabled);
    const Raiser raiser;
    const Stranger stranger;
    // Two branches are needed because a conditional expression could not give the two unrelated
    // pointers one type.
    if (c.marked) {
        Raise(feedback, &raiser, c.request, c.id);
    } else {
        Raise(feedback, &stranger, c.request, c.id);
    }
    EXPECT_EQ(haptics.TotalPlayed(), static_cast<uint64_t>(c.pulses));
    EXPECT_EQ(CameraShaking(), c.shakes);
}

// The rows separate two gates. The vibration switch mutes only the pulse, so a revive with
// vibration off still shakes under the iOS filter. A filter's refusal stops the whole request, so
// the same revive under the Android filter gives neither. Death with vibration off is silent
// because of the switch, as the Android filter lets that id through in the row after it.
INSTANTIATE_TEST_SUITE_P(
    Requests, FeedbackWorld,
    testing::Values(FeedbackCase{"UnmarkedHapticWithoutFilter", false, Filter::None, true, Request::Haptic,
                                 FeedbackTypes::PlayerDie, 0, false},
                    FeedbackCase{"UnmarkedShakeWithoutFilter", false, Filter::None, true,
                                 Request::HapticAndShake, FeedbackTypes::Revive, 0, false},
                    FeedbackCase{"HapticWithoutFilter", true, Filter::None, true, Request::Haptic,
                                 FeedbackTypes::Footstep, 1, false},
                    FeedbackCase{"ShakeOnly", true, Filter::None, true, Request::Shake, FeedbackTypes::None,
                                 0, true},
                    FeedbackCase{"ReviveWithVibrationOffStillShakes", true, Filter::Ios, false,
                                 Request::HapticAndShake, FeedbackTypes::Revive, 0, true},
                    FeedbackCase{"DeathWithVibrationOffIsSilent", true, Filter::Android, false,
                                 Request::Haptic, FeedbackTypes::PlayerDie, 0, false},
                    FeedbackCase{"AndroidLetsDeathThrough", true, Filter::Android, true, Request::Haptic,
                                 FeedbackTypes::PlayerDie, 1, false},
                    FeedbackCase{"AndroidDropsFootsteps", true, Filter::Android, true, Request::Haptic,
                                 FeedbackTypes::Footstep, 0, false},
                    FeedbackCase{"AndroidDropsCoins", true, Filter::Android, true, Request::Haptic,
                                 FeedbackTypes::CurrencySpawn, 0, false},
                    FeedbackCase{"AndroidDropsTheChestShakeToo", true, Filter::Android, true,
                                 Request::HapticAndShake, FeedbackTypes::PunchChestSingle, 0, false},
                    FeedbackCase{"AndroidDropsTheRevive", true, Filter::Android, false,
                                 Request::HapticAndShake, FeedbackTypes::Revive, 0, false},
                    FeedbackCase{"AndroidDropsUnnamedRequests", true, Filter::Android, true,
                                 Request::HapticAndModel, FeedbackTypes::None, 0, false},
                    FeedbackCase{"AndroidKeepsCoverWhichSharesDeathsId", true, Filter::Android, true,
                                 Request::HapticAndShake, FeedbackTypes::StartCover, 1, true},
                    FeedbackCase{"IosLetsEverythingThrough", true, Filter::Ios, true, Request::HapticAndModel,
                                 FeedbackTypes::None, 1, true}),
    [](const testing::TestParamInfo<FeedbackCase>& info) { return info.param.name; });

TEST(AndroidFeedbackFilter, LetsThroughExactlyItsList) {
    const game::AndroidFeedbackFilter filter;
    const Raiser raiser;
    std::vector<int> passed;
    // Ids are tried in rising order and the vectors are compared element by element, so the
    // expected names must be listed by ascending id. Two names with the same id would need only
    // one entry.
    for (int id = -1; id <= 12; ++id) {
        if (filter.ShouldApply(raiser, id)) passed.push_back(id);
    }
    EXPECT_EQ(passed,
              (std::vector<int>{FeedbackTypes::ComputerPlayerDies, FeedbackTypes::CoverBreakOut,
                                FeedbackTypes::EdgeClimb, FeedbackTypes::StartJump, FeedbackTypes::EndJump,
                                FeedbackTypes::StartCover, FeedbackTypes::Upgrade}));
}

// Uses the plain camera fixture and binds neither rig nor filter, so the shake half of the request
// has nothing to move and the pulse must not depend on it.
TEST_F(CameraWorld, FeedbackWithoutACameraRigStillPlaysItsPulse) {
    engine::Haptics haptics;
    auto& feedback = container.InstantiateComponentOnNewGameObject<FeedbackController>();
    const Raiser raiser;
    feedback.Feedback(&raiser, HapticType::HeavyImpact, CameraShakes::Light, true, FeedbackTypes::None);
    EXPECT_EQ(haptics.TotalPlayed(), 1u);
    EXPECT_EQ(feedback.CameraController(), nullptr);
}
