/*
 * Writes small levels as JSON to a temporary folder, runs the validator on them and checks the
 * file, path and message of what it reports. Level() yields a level with no problems; each table
 * case edits a copy to break one rule, or to add something that must still pass. Validate() saves
 * the result and reads it back through a new content library. Further tests cover a list of
 * levels, the shipped content and the points formula.
 */
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/ContentLibrary.h"
#include "engine/scene/TypeRegistry.h"
#include "game/level/LevelContentValidator.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A scratch content folder with the three prefabs a level is made of and a small level that can be won:
// a 30 m floor over a kill volume, the runner, two guards and the gate.
class LevelContentValidatorTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests that run in parallel out of each other's
        // folders.
        root_ =
            fs::path(testing::TempDir()) / ("levels-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an earlier run with the same id and name may have left.
        fs::remove_all(root_);
        Write("prefabs/Runner.json",
              {{"name", "Runner"}, {"components", {{{"type", "HumanPlayerController"}}}}});
        Write("prefabs/Guard.json",
              {{"name", "Guard"}, {"components", {{{"type", "ComputerPlayerController"}}}}});
        Write("prefabs/Gate.json",
              {{"name", "Gate"},
               {"components",
                {{{"type", "FinishController"}}, {{"type", "BoxCollider"}, {"isTrigger", true}}}}});
    }
    void TearDown() override { fs::remove_all(root_); }

    void Write(const std::string& path, const json& document) {
        fs::create_directories((root_ / path).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the validator opens it.
        std::ofstream(root_ / path) << document.dump(1);
    }

    // Returned by value, so edits never reach another case. The children are 0 ground, 1 runner, 2
    // and 3 guards, 4 gate and 5 kill volume, so an appended object is number 6. The ground covers
    // x -4 to 4 and z 0 to 30 with its top at y 0; the kill volume covers x -20 to 20 and z -10 to
    // 40 with its top at y -7. In these braces a list made only of pairs that start with a string
    // becomes an object, and other lists become arrays.
    static json Level() {
        return {{"objects",
                 {{{"name", "Scene Context"}, {"components", {{{"type", "SceneContext"}}}}},
                  {{"name", "Level"},
                   {"components", {{{"type", "LevelController"}, {"maximumAttainablePoints", 3}}}},
                   {"children",
                    {{{"name", "Ground"},
                      {"layer", "Ground"},
                      {"position", {0, -0.5, 15}},
                      {"scale", {8, 1, 30}},
                      {"components", {{{"type", "BoxCollider"}}}}},
                     {{"name", "Runner"}, {"prefab", "prefabs/Runner"}, {"position", {0, 0, 1}}},
                     {{"name", "Guard 1"}, {"prefab", "prefabs/Guard"}, {"position", {1, 0, 10}}},
                     {{"name", "Guard 2"}, {"prefab", "prefabs/Guard"}, {"position", {-1, 0, 20}}},
                     {{"name", "Gate"}, {"prefab", "prefabs/Gate"}, {"position", {0, 0, 29}}},
                     {{"name", "Kill Volume"},
                      {"position", {0, -8, 15}},
                      {"components",
                       {{{"type", "BoxCollider"}, {"size", {40, 2, 50}}, {"isTrigger", true}},
                        {{"type", "LevelEndController"}}}}}}}}}}};
    }

    engine::ContentErrors Validate(const json& level) {
        Write("scenes/Test.json", level);
        engine::TypeRegistry types;
        // A new library for each call, so a scene rewritten under the same name is not served from
        // an earlier load.
        engine::ContentLibrary content(types, root_);
        return game::LevelContentValidator(content).ValidateLevel("scenes/Test");
    }

    fs::path root_;
};

// Relies on the level being the second root object. The reference points into the children array,
// so it must be fetched again after an object is appended or erased.
json& Child(json& level, int index) {
    return level["objects"][1]["children"][index];
}

struct BadLevel {
    const char* name;
    // Receives a complete level and should cause at most one problem, because the test accepts
    // exactly one error.
    std::function<void(json&)> edit;
    const char* path;     // empty: the level is fine
    const char* message;  // a part of the one problem reported
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const BadLevel& c, std::ostream* os) {
    *os << c.name;
}

class LevelContentValidatorCases : public LevelContentValidatorTest,
                                   public testing::WithParamInterface<BadLevel> {};

TEST_P(LevelContentValidatorCases, ReportsTheProblemAtTheObject) {
    json level = Level();
    GetParam().edit(level);
    const auto errors = Validate(level);
    // An empty path marks a level that must pass, so there is no error to inspect afterwards.
    if (std::string(GetParam().path).empty()) {
        EXPECT_TRUE(errors.empty()) << engine::FormatErrors(errors);
        return;
    }
    ASSERT_EQ(errors.size(), 1u) << engine::FormatErrors(errors);
    EXPECT_EQ(errors[0].file, "scenes/Test.json");
    EXPECT_EQ(errors[0].path, GetParam().path);
    EXPECT_NE(errors[0].message.find(GetParam().message), std::string::npos) << errors[0].message;
}

// The last argument turns each name into part of the test's name, so names must be unique and use
// only letters, digits and underscores. Problems with something missing are reported at
// "/objects", as there is no object to point to.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelContentValidatorCases,
    testing::Values(
        BadLevel{"Winnable", [](json&) {}, "", ""},
        BadLevel{"NoRunner", [](json& l) { l["objects"][1]["children"].erase(1); }, "/objects", "no player"},
        BadLevel{"TwoGates", [](json& l) { l["objects"][1]["children"].push_back(Child(l, 4)); },
                 "/objects/1/children/6", "second finish gate"},
        BadLevel{"NoKillVolume", [](json& l) { l["objects"][1]["children"].erase(5); }, "/objects",
                 "no kill volume"},
        BadLevel{"KillVolumeShorterThanTheFloor",
                 [](json& l) {
                     // A depth of 20 around z 15 covers z 5 to 25, leaving 5 units of floor
                     // uncovered at each end. The problem is reported at the floor, not at the
                     // volume.
                     Child(l, 5)["components"][0]["size"] = {40, 2, 20};
                 },
                 "/objects/1/children/0", "not above a kill volume"},
        BadLevel{"KillVolumeAboveTheFloor",
                 [](json& l) {
                     // Still wide enough, but it now spans y 2 to 4, above the floor's top at y 0.
                     Child(l, 5)["position"] = {0, 3, 15};
                 },
                 "/objects/1/children/0", "not above a kill volume"},
        BadLevel{"GuardInTheAir",
                 [](json& l) {
                     // Two units above the floor's top at y 0, with nothing else beneath.
                     Child(l, 2)["position"] = {1, 2, 10};
                 },
                 "/objects/1/children/2", "stands on nothing"},
        BadLevel{"GuardPastTheFloor",
                 [](json& l) {
                     // The height is right, but x 6 lies beyond the floor's edge at x 4.
                     Child(l, 3)["position"] = {6, 0, 20};
                 },
                 "/objects/1/children/3", "stands on nothing"},
        BadLevel{"GuardOnATurnedCrate",
                 [](json& l) {
                     l["objects"][1]["children"].push_back({{"name", "Crate"},
                                                            {"position", {2, 0.5, 12}},
                                                            {"rotation", {0, 45, 0}},
                                                            {"components", {{{"type", "BoxCollider"}}}}});
                     // The crate's top is at y 1. The guard is 0.3 and 0.2 from its centre; turned
                     // by 45 degrees, these offsets measure about 0.07 and 0.35 along the crate's
                     // own sides, both within 0.5.
                     Child(l, 2)["position"] = {2.3, 1, 12.2};
                 },
                 "", ""},
        BadLevel{"GuardOnATiltedRamp",
                 [](json& l) {
                     // A 10 m ramp tilted 30 degrees: its surface at its middle stands 0.5 above its centre.
                     l["objects"][1]["children"].push_back({{"name", "Ramp"},
                                                            {"position", {0, 0, 12}},
                                                            {"rotation", {-30, 0, 0}},
                                                            {"scale", {2, 1, 10}},
                                                            {"components", {{{"type", "BoxCollider"}}}}});
                     // The half thickness of 0.5 is measured square to the slope. Straight up from
                     // the centre, the surface lies at 0.5 / cos 30 = 0.577, and that is the
                     // height given to the guard.
                     Child(l, 2)["position"] = {0, 0.577, 12};
                 },
                 "", ""},
        BadLevel{"VaultWithoutAnimator",
                 [](json& l) {
                     // The point is given, so the missing Animator is the single problem.
                     l["objects"][1]["children"].push_back(
                         {{"name", "Vault"},
                          {"components", {{{"type", "VaultController"}, {"point", {{"ref", "p"}}}}}}});
                 },
                 "/objects/1/children/6", "'Vault' has no Animator"},
        BadLevel{"SwingWithoutAnchor",
                 [](json& l) {
                     // The reverse of the vault: the Animator is present, so just the anchor is
                     // lacking.
                     l["objects"][1]["children"].push_back(
                         {{"name", "Swing"},
                          {"components", {{{"type", "SwingController"}}, {{"type", "Animator"}}}}});
                 },
                 "/objects/1/children/6", "'Swing' has no anchor"},
        BadLevel{"ZiplineWithoutFollower",
                 [](json& l) {
                     l["objects"][1]["children"].push_back(
                         {{"name", "Zipline"}, {"components", {{{"type", "ZiplineController"}}}}});
                 },
                 "/objects/1/children/6", "'Zipline' has no 'splineController'"},
        BadLevel{
            "CompleteSlide",
            [](json& l) {
                // Has both an Animator and a point. No object in this level carries the id "p", so
                // the case asks only that the point is filled in.
                l["objects"][1]["children"].push_back(
                    {{"name", "Slide"},
                     {"components",
                      {{{"type", "SlideController"}, {"point", {{"ref", "p"}}}}, {{"type", "Animator"}}}}});
            },
            "", ""},
        BadLevel{"MorePointsThanTheGuardsGive",
                 [](json& l) { l["objects"][1]["components"][0]["maximumAttainablePoints"] = 4; },
                 "/objects/1/components/0/maximumAttainablePoints", "can give at most 3"}),
    [](const testing::TestParamInfo<BadLevel>& info) { return std::string(info.param.name); });

TEST_F(LevelContentValidatorTest, ChecksEveryLevelOfThePlayOrder) {
    json broken = Level();
    // Removes the gate, so this level has one problem while the good one has none.
    broken["objects"][1]["children"].erase(4);
    Write("scenes/Good.json", Level());
    Write("scenes/Broken.json", broken);
    Write("settings/Levels.json", {{"orderedLevels",
                                    {{{"sceneName", "Good"}, {"scenePath", "scenes/Good"}},
                                     {{"sceneName", "Broken"}, {"scenePath", "scenes/Broken"}}}}});
    engine::TypeRegistry types;
    engine::ContentLibrary content(types, root_);
    const auto errors = game::LevelContentValidator(content).ValidateLevelList("settings/Levels");
    // A single error in total shows both that the good level passes and that checking continues to
    // the second entry.
    ASSERT_EQ(errors.size(), 1u) << engine::FormatErrors(errors);
    EXPECT_EQ(errors[0].file, "scenes/Broken.json");
    EXPECT_NE(errors[0].message.find("no finish gate"), std::string::npos);
}

// Runs on the content folder the game itself uses, so it needs no scratch folder and fails when a
// shipped level breaks a rule.
TEST(LevelContentValidatorShipped, EveryShippedLevelCanBePlayedAndWon) {
    engine::TypeRegistry types;
    engine::ContentLibrary content(types, engine::ContentLibrary::DefaultRoot());
    const auto errors =
        game::LevelContentValidator(content).ValidateLevelList("settings/LevelManagementSettings");
    EXPECT_TRUE(errors.empty()) << engine::FormatErrors(errors);
}

// For one guard or more the sum is 1 + 2 * (n - 1): four guards give 7, and the two in Level()
// give the 3 it declares. Zero is a case of its own, since the formula would give -1.
TEST(LevelContentValidatorPoints, AChainGivesTwoForEveryGuardAfterTheFirst) {
    EXPECT_EQ(game::LevelContentValidator::MaximumPointsFor(0), 0);
    EXPECT_EQ(game::LevelContentValidator::MaximumPointsFor(1), 1);
    EXPECT_EQ(game::LevelContentValidator::MaximumPointsFor(4), 7);
}

}  // namespace
