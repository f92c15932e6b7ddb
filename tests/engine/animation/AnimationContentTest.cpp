/*
 * Checks how animation controllers and clips are read from JSON. The table tests hand one broken
 * document at a time to ReadController and look for an error with the expected JSON pointer and
 * text. The AnimationContent tests write small files into a scratch content root and go through
 * the content library, so the references from prefab to controller to clip are resolved too. The
 * last test leaves the default content root in place and loads the controllers and clips found
 * there.
 */
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace fs = std::filesystem;
using animation_test::ReadController;

namespace {

struct BrokenCase {
    const char* name;
    // Borrowed, not copied: the text must outlive the test run, so longer documents sit in
    // namespace-scope strings and the table takes their c_str().
    const char* document;
    const char* path;     // JSON pointer of the error
    const char* message;  // part of its text
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// Puts the clip into the only state, so pointers to faults inside it start with /states/0/clip.
std::string WithClip(const std::string& clip) {
    return R"({ "states": [ { "name": "S", "clip": )" + clip + " } ] }";
}

class BrokenController : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenController, IsRefusedWithWhatAndWhere) {
    const BrokenCase& c = GetParam();
    testing_support::TestRuntime t;
    engine::RegisterAnimationTypes(t.runtime.Types());
    engine::ContentErrors errors;
    const auto controller = ReadController(t.runtime, c.document, &errors);
    // One fault refuses the whole document; no half-read controller comes back.
    EXPECT_EQ(controller, nullptr);
    ASSERT_FALSE(errors.empty());
    bool found = false;
    // The reader may report several errors, and the wanted one need only be among them. Pointer
    // and text must match on the same error: the pointer exactly, the text as a part of the
    // message.
    for (const auto& e : errors) found |= e.path == c.path && e.message.find(c.message) != std::string::npos;
    EXPECT_TRUE(found) << "wanted " << c.path << ": " << c.message << "\ngot:\n"
                       << engine::FormatErrors(errors);
}

// A bare member without braces, because Transition splices it into a larger object. Only A and B
// exist, which is what makes "C" an unknown target.
const char* kTwoStates = R"("states": [ { "name": "A" }, { "name": "B" } ])";

// Builds a controller with a single transition, so its faults are found under /transitions/0. An
// empty parameters string gives an empty array, which is how a case leaves a parameter undeclared.
std::string Transition(const std::string& parameters, const std::string& transition) {
    return "{ \"parameters\": [ " + parameters + " ], " + kTwoStates + ", \"transitions\": [ " + transition +
           " ] }";
}

const std::string kMissingCondition =
    Transition("", R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "go" } ] })");
// The threshold is present, so the mode is the only thing wrong: Equals does not go with a Float.
const std::string kFloatEquals = Transition(R"({ "name": "speed", "type": "Float" })",
                                            R"({ "from": "A", "to": "B", "conditions": [
                                                 { "parameter": "speed", "mode": "Equals", "threshold": 1 } ] })");
const std::string kNoThreshold = Transition(R"({ "name": "speed", "type": "Float" })",
                                            R"({ "from": "A", "to": "B", "conditions": [
                                                 { "parameter": "speed", "mode": "Greater" } ] })");
const std::string kTriggerThreshold = Transition(R"({ "name": "go", "type": "Trigger" })",
                                                 R"({ "from": "A", "to": "B", "conditions": [
                                                      { "parameter": "go", "threshold": 1 } ] })");
const std::string kModeTypo = Transition(R"({ "name": "speed", "type": "Float" })",
                                         R"({ "from": "A", "to": "B", "conditions": [
                                              { "parameter": "speed", "mode": "Greather", "threshold": 1 } ] })");
// Neither conditions nor exitTime, so nothing would hold the transition back.
const std::string kNeverEnds = Transition("", R"({ "from": "A", "to": "B" })");
// The target exists and an exit time is given; the fault is combining that exit time with "Any",
// which is not one state with a clip of its own to reach the end of.
const std::string kAnyExit = Transition("", R"({ "from": "Any", "to": "B", "exitTime": 0.5 })");
// The exit time gives the transition a valid reason to fire, which leaves the missing state C as
// the fault.
const std::string kUnknownTarget = Transition("", R"({ "from": "A", "to": "C", "exitTime": 1 })");
// The clip is sound by itself. The clash shows only against the controller's parameter list, so
// the error points at the clip as a whole and not at the curve.
const std::string kDrivesTrigger = R"({ "parameters": [ { "name": "kick", "type": "Trigger" } ],
    "states": [ { "name": "S", "clip": { "length": 1, "curves": [ { "parameter": "kick", "keys": [[0, 1]] } ] } } ] })";
// A key is its time followed by three values. Time 0.2 comes after 0.5, and the error names the
// later entry, index 1.
const std::string kKeysOutOfOrder =
    WithClip(R"({ "tracks": [ { "path": "Arm", "position": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]] } ] })");
// The key at 1.5 s overruns the length of 1 s; the error is placed on the length, not on the key.
const std::string kKeyBeyondLength =
    WithClip(R"({ "length": 1, "tracks": [ { "path": "Arm", "rotation": [[1.5, 0, 0, 0]] } ] })");
const std::string kNegativeLength = WithClip(R"({ "length": -1 })");
const std::string kTrackWithoutKeys = WithClip(R"({ "length": 1, "tracks": [ { "path": "Arm" } ] })");
// Time 0 is followed by two values where a scale needs three.
const std::string kShortKey =
    WithClip(R"({ "length": 1, "tracks": [ { "path": "Arm", "scale": [[0, 1, 2]] } ] })");
const std::string kEventWithoutMethod = WithClip(R"({ "length": 1, "events": [ { "time": 0.5 } ] })");
// Each track is valid alone. The second one for the same path, index 1, gets the blame.
const std::string kTwoTracks =
    WithClip(R"({ "length": 1, "tracks": [ { "path": "Arm", "scale": [[0, 1, 1, 1]] },
                                                                       { "path": "Arm", "scale": [[0, 1, 1, 1]] } ] })");
// The misspelt field also leaves the clip without a length, but the case asks only that the
// unknown field is among the errors.
const std::string kClipFieldTypo = WithClip(R"({ "lenght": 1 })");
const std::string kEmptyClip = WithClip(R"({ })");
// The clip is a reference to a content file here, not an inline object, and the error belongs to
// the place that refers to it.
const std::string kMissingClipFile = WithClip(R"({ "asset": "animations/clips/Nowhere" })");

// Pointers use zero-based indexes into the case's own document, and the empty pointer of NoStates
// means the document's root. Case names become test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Content, BrokenController,
    testing::Values(
        BrokenCase{"FieldTypo", R"({ "states": [ { "name": "A", "sped": 1 } ] })", "/states/0/sped",
                   "unknown field 'sped' of state"},
        BrokenCase{"ParameterTypeTypo",
                   R"({ "parameters": [ { "name": "x", "type": "Flaot" } ], "states": [ { "name": "A" } ] })",
                   "/parameters/0/type", "'Flaot' is not one of Float, Int, Bool, Trigger"},
        BrokenCase{"NoStates", R"({ "parameters": [] })", "", "animator controller needs \"states\""},
        BrokenCase{"SecondStateOfAName", R"({ "states": [ { "name": "A" }, { "name": "A" } ] })", "/states/1",
                   "a second state named 'A'"},
        BrokenCase{"StateCalledAny", R"({ "states": [ { "name": "Any" } ] })", "/states/0/name",
                   "cannot be called"},
        BrokenCase{"UnknownDefaultState", R"({ "defaultState": "X", "states": [ { "name": "A" } ] })",
                   "/defaultState", "no state named 'X'"},
        BrokenCase{"UnknownTargetState", kUnknownTarget.c_str(), "/transitions/0/to", "no state named 'C'"},
        BrokenCase{"UnknownConditionParameter", kMissingCondition.c_str(),
                   "/transitions/0/conditions/0/parameter", "no parameter named 'go'"},
        BrokenCase{"FloatComparedForEquality", kFloatEquals.c_str(), "/transitions/0/conditions/0/mode",
                   "a Float parameter cannot be tested with 'Equals'"},
        BrokenCase{"ComparisonWithoutThreshold", kNoThreshold.c_str(), "/transitions/0/conditions/0",
                   "condition needs \"threshold\""},
        BrokenCase{"TriggerWithThreshold", kTriggerThreshold.c_str(), "/transitions/0/conditions/0/threshold",
                   "takes no threshold"},
        BrokenCase{"ModeTypo", kModeTypo.c_str(), "/transitions/0/conditions/0/mode",
                   "'Greather' is not one of"},
        BrokenCase{"TransitionThatAlwaysFires", kNeverEnds.c_str(), "/transitions/0",
                   "needs conditions or an exit time"},
        BrokenCase{"ExitTimeFromAny", kAnyExit.c_str(), "/transitions/0/exitTime", "a transition from Any"},
        BrokenCase{"CurveDrivesATrigger", kDrivesTrigger.c_str(), "/states/0/clip",
                   "drives 'kick', which is not a Float parameter"},
        BrokenCase{"KeysOutOfOrder", kKeysOutOfOrder.c_str(), "/states/0/clip/tracks/0/position/1",
                   "keys must be in time order"},
        BrokenCase{"KeyBeyondTheLength", kKeyBeyondLength.c_str(), "/states/0/clip/length",
                   "lies beyond the clip's length of 1 s"},
        BrokenCase{"NegativeLength", kNegativeLength.c_str(), "/states/0/clip/length", "must be positive"},
        BrokenCase{"TrackWithoutKeys", kTrackWithoutKeys.c_str(), "/states/0/clip/tracks/0",
                   "needs \"position\", \"rotation\" or \"scale\" keys"},
        BrokenCase{"KeyWithTooFewValues", kShortKey.c_str(), "/states/0/clip/tracks/0/scale/0",
                   "expected a key [time, 3 values]"},
        BrokenCase{"EventWithoutMethod", kEventWithoutMethod.c_str(), "/states/0/clip/events/0",
                   "event needs \"method\""},
        BrokenCase{"TwoTracksForOneTransform", kTwoTracks.c_str(), "/states/0/clip/tracks/1",
                   "a second track for 'Arm'"},
        BrokenCase{"ClipFieldTypo", kClipFieldTypo.c_str(), "/states/0/clip/lenght",
                   "unknown field 'lenght' of animation clip"},
        BrokenCase{"ClipWithoutLength", kEmptyClip.c_str(), "/states/0/clip", "needs a \"length\""},
        BrokenCase{"MissingClipFile", kMissingClipFile.c_str(), "/states/0/clip", "no content file"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// A scratch content folder with the animation types registered.
class AnimationContent : public testing::Test {
  protected:
    // Runs before each test and leaves a root with one clip and one controller that refers to it,
    // both valid, so an error found later comes from what the test itself adds.
    void SetUp() override {
        root_ =
            fs::path(testing::TempDir()) / ("animation-content-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left, since stray files
        // would be validated as well.
        fs::remove_all(root_);
        t_.runtime.Content().SetRoot(root_);
        engine::RegisterAnimationTypes(t_.runtime.Types());
        // Moves Arm from x = 0 to x = 1 over one second, so its x equals the clip time in seconds.
        Write("animations/clips/hero/Wave.json", R"({ "length": 1,
            "tracks": [ { "path": "Arm", "position": [[0, 0, 0, 0], [1, 1, 0, 0]] } ] })");
        // Asset paths are relative to the content root and leave out ".json".
        Write("animations/Hero.json", R"({ "states": [ { "name": "Wave",
            "clip": { "asset": "animations/clips/hero/Wave" } } ] })");
    }
    // Also runs when an ASSERT_ ends the test body early, so the folder does not stay behind.
    void TearDown() override { fs::remove_all(root_); }

    // Makes the parent folders first, because opening a stream does not create them. The temporary
    // stream closes at the end of its statement, so the file is complete before anything reads it.
    void Write(const std::string& relative, const std::string& text) {
        const fs::path file = root_ / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    testing_support::TestRuntime t_;
    fs::path root_;
};

// The clips folder lies inside animations, yet a clip has no "states" and would fail as a
// controller. The empty first result shows that clips are not checked as controllers.
TEST_F(AnimationContent, ControllersAndClipsEachValidateByTheirOwnFolder) {
    EXPECT_TRUE(t_.runtime.Content().ValidateAll().empty())
        << engine::FormatErrors(t_.runtime.Content().ValidateAll());
    // The event at 2 s lies beyond the length of 1 s. No controller refers to this clip, so it can
    // be found only by going through the files.
    Write("animations/clips/hero/Broken.json",
          R"({ "length": 1, "events": [ { "time": 2, "method": "E" } ] })");
    const auto errors = t_.runtime.Content().ValidateAll();
    // Exactly one error: the faulty clip is reported once and the valid files stay quiet. The
    // later checks index errors[0], hence the ASSERT.
    ASSERT_EQ(errors.size(), 1u) << engine::FormatErrors(errors);
    EXPECT_EQ(errors[0].file, "animations/clips/hero/Broken");
    EXPECT_NE(errors[0].message.find("beyond the clip's length"), std::string::npos);
}

TEST_F(AnimationContent, APrefabPlaysItsAuthoredController) {
    // The child is called Arm because the clip's track finds its target by that path below the
    // animator's object.
    Write("prefabs/Waver.json", R"({ "name": "Waver", "components": [
        { "type": "Animator", "controller": { "asset": "animations/Hero" }, "speed": 2 } ],
        "children": [ { "name": "Arm" } ] })");
    engine::ContentErrors errors;
    const engine::Prefab prefab = t_.runtime.Content().LoadPrefab("prefabs/Waver", errors);
    ASSERT_TRUE(prefab) << engine::FormatErrors(errors);
    engine::InstantiateOptions options;
    options.scene = &t_.scene;
    engine::GameObject& waver = t_.runtime.Instantiate(*prefab.Root(), options);
    t_.Frames(15);
    // 15 frames of 1/60 s are 0.25 s; at speed 2 the clip stands at 0.5 s, half way from 0 to 1.
    EXPECT_NEAR(waver.transform().Find("Arm")->LocalPosition().x, 0.5f, 1e-3f);
    // The controller still knows the content path it was loaded from.
    EXPECT_EQ(waver.GetComponent<engine::Animator>()->Controller().Path(), "animations/Hero");
}

TEST_F(AnimationContent, AnAnimatorFieldTypoIsALoadError) {
    Write("prefabs/Typo.json", R"({ "components": [ { "type": "Animator", "updateMode": "Unscaled" } ] })");
    engine::ContentErrors errors;
    // The unknown field refuses the prefab instead of being skipped, so a typo cannot pass as a
    // default value.
    EXPECT_FALSE(t_.runtime.Content().LoadPrefab("prefabs/Typo", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].path, "/components/0/updateMode");
}

}  // namespace

namespace {

// The controllers and clips the game ships, read as the game reads them.
TEST(ShippedAnimations, EveryControllerAndClipLoads) {
    // No SetRoot here, so the library keeps its default root.
    testing_support::TestRuntime t;
    engine::RegisterAnimationTypes(t.runtime.Types());
    auto& content = t.runtime.Content();
    int controllers = 0;
    int clips = 0;
    for (const auto& entry : fs::recursive_directory_iterator(content.Root() / "animations")) {
        if (entry.path().extension() != ".json") continue;
        // Turns a file into the path the library expects: relative to the root, no extension,
        // forward slashes on every platform. <root>/animations/clips/hero/Wave.json would become
        // animations/clips/hero/Wave.
        const std::string path =
            fs::relative(entry.path(), content.Root()).replace_extension().generic_string();
        // Fresh for each file, so a failure lists only that file's errors.
        engine::ContentErrors errors;
        // The folder alone decides the type to load as, so a clip stored outside animations/clips/
        // would be read as a controller and fail.
        const bool isClip = path.starts_with("animations/clips/");
        const bool loaded = isClip ? content.LoadAsset<engine::AnimationClip>(path, errors) != nullptr
                                   : content.LoadAsset<engine::AnimatorController>(path, errors) != nullptr;
        // EXPECT rather than ASSERT, so one run names every file that fails to load.
        EXPECT_TRUE(loaded) << path << "\n" << engine::FormatErrors(errors);
        (isClip ? clips : controllers)++;
    }
    // Without lower bounds the test would pass on a folder with no JSON in it, as the loop would
    // check nothing. Adding files is fine; going below these counts means lowering them here.
    EXPECT_GE(controllers, 2);
    EXPECT_GE(clips, 9);
}

}  // namespace
