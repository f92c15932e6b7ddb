/*
 * Damages single pieces of the climbing course in a copy of its JSON content, then plays the level
 * and checks that the game logs an error naming the piece and stays playable. A BrokenPiece
 * carries the edits and the expected line; Start applies them, opens the session, passes the menu
 * and hands over a touch joystick. The edits must be on disk before the session is built. Error
 * lines gather in the fixture from before that moment, so those logged during loading are caught
 * too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/PlayerMovesSession.h"
#include "game/player/states/ClimbLadderState.h"
#include "game/player/states/DefaultMoveState.h"
#include "game/player/states/EdgeHangState.h"
#include "game/publisher/sdk/ConsentPrompt.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/MainScreenController.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

using nlohmann::json;

// A change to one content file (under content/).
struct Breakage {
    // Relative to the content root, with the extension.
    std::string file;
    // Changes the parsed document in place; Start writes the result back to the same file.
    std::function<void(json&)> breakIt;
};
// One broken piece of the climbing course: how its files are broken and what the game says.
struct BrokenPiece {
    std::string name;
    // Applied in order. A piece may need several, as when both a prefab and the course that
    // overrides it have to change.
    std::vector<Breakage> breakages;
    // Looked up as a part of the collected error text, so it need not be the whole line.
    std::string logLine;
};

// GoogleTest prints a test's parameter through this operator, so a failure shows the piece's name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const BrokenPiece& piece) {
    return out << piece.name;
}

// Searches direct children and returns a reference into the caller's document, so edits through it
// reach the file. A missing name throws, so a renamed piece fails the test rather than leaving the
// content unbroken.
json& ChildNamed(json& object, const std::string& name) {
    for (json& child : object["children"]) {
        if (child.value("name", "") == name) return child;
    }
    throw std::runtime_error("no child '" + name + "'");
}

// The scene's object that carries the level (the tutorial cards sit beside it at the top).
json& LevelRoot(json& scene) {
    for (json& object : scene["objects"]) {
        // value returns a copy of the components, which is enough for the search; what is returned
        // is the object in the scene itself.
        for (const json& component : object.value("components", json::array())) {
            if (component.value("type", "") == "LevelController") return object;
        }
    }
    throw std::runtime_error("no level root");
}

void EraseComponent(json& object, const std::string& type) {
    json& components = object["components"];
    for (auto it = components.begin(); it != components.end(); ++it) {
        if ((*it).value("type", "") == type) {
            // Erasing invalidates the iterator, so the function leaves at once, with just the
            // first component of that type removed.
            components.erase(it);
            return;
        }
    }
    throw std::runtime_error("no component '" + type + "'");
}

// Error lines while it lives (the session keeps the engine log on).
class ErrorLines {
  public:
    ErrorLines() {
        // The sink captures this object's address, which is why copying is ruled out and the
        // destructor must put an empty sink in its place.
        engine::Log::SetSink([this](engine::Log::Level level, const std::string& line) {
            if (level == engine::Log::Level::Error) text += line + "\n";
        });
    }
    ~ErrorLines() { engine::Log::SetSink({}); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
    std::string text;
};

// The climbing course with one piece broken, from the main menu into play.
class BrokenClimbingCourse : public ::testing::Test {
  protected:
    // Uses ASSERT macros, which on failure leave this function but not the test, so callers wrap
    // it in ASSERT_NO_FATAL_FAILURE before touching session or joystick.
    void Start(const BrokenPiece& piece) {
        const std::filesystem::path root = ContentWithOnlyLevel(directory.Path(), "Climbing Course");
        for (const Breakage& breakage : piece.breakages) {
            const std::filesystem::path file = root / breakage.file;
            // The file is read anew for each breakage, so two edits to the same file add up.
            json content = json::parse(TestDirectory::ReadText(file));
            breakage.breakIt(content);
            WriteFile(file, content.dump(2));
        }
        session = std::make_unique<GameSession>(directory / "data", Logged(root));
        ASSERT_TRUE(session->RunUntilShown(Screen<game::MainScreenController>(*session)));
        if (auto* consent = session->Sdk().ShownConsentPrompt()) consent->Answer(true);
        Screen<game::MainScreenController>(*session).OnPlayClicked();
        ASSERT_TRUE(session->RunUntilShown(Screen<game::GameplayScreenController>(*session)));
        // Created last because it needs the running session and the move screen to be showing.
        joystick.emplace(*session);
    }

    game::HumanPlayerController& Player() { return session->CurrentLevel()->GetHumanPlayerController(); }
    float Z() { return Player().transform().Position().z; }
    // Steps frames until the player's state is a T, at 60 frames to the second: 4 seconds allow
    // 240 frames. Returns false when the time runs out.
    template <typename T>
    bool RunUntilIn(float seconds) {
        return session->RunUntil([&] { return dynamic_cast<T*>(Player().CurrentState()) != nullptr; },
                                 static_cast<int>(seconds * 60.f));
    }

    // Members are destroyed from the last to the first: the joystick before the session it refers
    // to, the session before the error sink, and the directory at the end.
    TestDirectory directory;
    ErrorLines errors;
    std::unique_ptr<GameSession> session;
    std::optional<player_moves::TouchJoystick> joystick;
};

constexpr const char* kLedge = "prefabs/interactables/Ledge.json";
constexpr const char* kLadder = "prefabs/interactables/Ladder.json";
constexpr const char* kBeam = "prefabs/interactables/Beam.json";
constexpr const char* kCourse = "scenes/Climbing Course.json";

// The course widens the volumes of its ladder and beam; without the prefab's volume that would
// make a new one.
std::function<void(json&)> NoVolumeOverride(const std::string& name) {
    // The name is captured by value because the returned function runs long after this call. It
    // removes the child's whole list of component overrides in the scene.
    return [name](json& scene) { ChildNamed(LevelRoot(scene), name).erase("components"); };
}

const BrokenPiece kLedgeWithoutRelay{
    "LedgeWithoutItsRelay",
    {{kLedge, [](json& ledge) { EraseComponent(ChildNamed(ledge, "Climb"), "EdgeHangAnimatorRelay"); }}},
    "[EdgeHangController] the ledge 'Ledge' lacks its EdgeHangAnimatorRelay on the climb animator"};
// The edit reaches for the first component, so the one holding 'hangPoint' must stay first in the
// prefab; the ladder's 'point' below relies on the same order.
const BrokenPiece kLedgeWithoutHangPoint{
    "LedgeWithoutItsHangPoint",
    {{kLedge, [](json& ledge) { ledge["components"][0].erase("hangPoint"); }}},
    "[EdgeHangController] the ledge 'Ledge' lacks its 'hangPoint'"};
const BrokenPiece kLadderWithoutLine{
    "LadderWithoutItsLine",
    {{kLadder, [](json& ladder) { ladder["components"][0].erase("point"); }}},
    "[LadderView] the ladder 'Ladder' has no climbing 'point'"};
// Two files change here: with the prefab alone edited, the course's override would bring a
// collider back.
const BrokenPiece kLadderWithoutVolume{
    "LadderWithoutItsVolume",
    {{kLadder, [](json& ladder) { EraseComponent(ladder, "BoxCollider"); }},
     {kCourse, NoVolumeOverride("Ladder")}},
    "[LadderView] the ladder 'Ladder' has no collider for its volume"};
const BrokenPiece kBeamWithoutVolume{
    "BeamWithoutItsVolume",
    {{kBeam, [](json& beam) { EraseComponent(beam, "BoxCollider"); }}, {kCourse, NoVolumeOverride("Beam")}},
    "[BalanceController] the beam 'Beam' has no BoxCollider"};

struct BrokenPieces : BrokenClimbingCourse, ::testing::WithParamInterface<BrokenPiece> {};

TEST_P(BrokenPieces, AreNamedWhenTheLevelLoadsAndTheLevelStillPlays) {
    ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
    EXPECT_NE(errors.text.find(GetParam().logLine), std::string::npos) << errors.text;
    joystick->Hold({0.f, 1.f}, 0.97f);
    session->Frames(60);
    EXPECT_GT(Z(), 4.f) << "the runner runs";
    joystick->Release();
}

// The piece's name becomes part of the test's name, where GoogleTest accepts letters, digits and
// underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(Content, BrokenPieces,
                         ::testing::Values(kLedgeWithoutRelay, kLedgeWithoutHangPoint, kLadderWithoutLine,
                                           kLadderWithoutVolume, kBeamWithoutVolume),
                         [](const ::testing::TestParamInfo<BrokenPiece>& info) { return info.param.name; });

TEST_F(BrokenClimbingCourse, ALedgeWithoutItsRelayNeverTakesThePlayer) {
    ASSERT_NO_FATAL_FAILURE(Start(kLedgeWithoutRelay));
    joystick->Hold({0.f, 1.f}, 0.97f);
    // The run has to time out: the push goes on for 4 seconds against the wall, and the hang must
    // not begin at any frame of it.
    EXPECT_FALSE(RunUntilIn<game::EdgeHangState>(4.f)) << "a ledge that cannot end a climb takes nobody";
    EXPECT_NE(dynamic_cast<game::DefaultMoveState*>(Player().CurrentState()), nullptr);
    // Still free to run: back down the course.
    const float atWall = Z();
    joystick->Hold({0.f, -1.f}, 0.97f);
    session->Frames(40);
    EXPECT_LT(Z(), atWall - 1.f) << "the player is not held at the wall";
    joystick->Release();
}

// Without the clip's events nothing reports the end of the climb, so the state's own time limit
// has to release the player and log the error.
TEST_F(BrokenClimbingCourse, AClimbWhoseClipNeverEndsLetsThePlayerGo) {
    const BrokenPiece endless{
        "LedgeClimbWithoutItsEnd",
        {{"animations/clips/interactables/LedgeClimb.json", [](json& clip) { clip.erase("events"); }}},
        ""};
    ASSERT_NO_FATAL_FAILURE(Start(endless));
    joystick->Hold({0.f, 1.f}, 0.97f);
    ASSERT_TRUE(RunUntilIn<game::EdgeHangState>(8.f));
    ASSERT_TRUE(session->RunUntil(
        [&] {
            // The state is looked up afresh each frame and may be null if the player has left the
            // hang, hence the check before IsClimbing.
            auto* hang = dynamic_cast<game::EdgeHangState*>(Player().CurrentState());
            return hang && hang->IsClimbing();
        },
        120));
    // The limit counts from the start of the climb, which the run above has just reached; half a
    // second is added as a margin.
    EXPECT_TRUE(RunUntilIn<game::DefaultMoveState>(game::EdgeHangState::kMaxClimbDuration + 0.5f))
        << "the player is left on the climb point";
    EXPECT_NE(errors.text.find("[EdgeHangState] the ledge 'Ledge' never reported the end of its climb"),
              std::string::npos)
        << errors.text;
    joystick->Release();
}

}  // namespace
}  // namespace scenario
