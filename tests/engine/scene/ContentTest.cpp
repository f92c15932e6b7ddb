/*
 * Writes small JSON files to a scratch folder and checks how the content library turns them into
 * scenes, prefabs and records, and how it reports what it cannot read. The fixture registers an
 * enum, a record and a component with the runtime, and it is against these that the JSON is
 * checked. Loading fills a scene or a prefab template whose components do not run; OnCreate comes
 * later, when a prefab is instantiated or a scene is loaded through the scene manager. Problems
 * are collected in a ContentErrors list with file, path and line, so tests read that list after a
 * failed call.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TestRuntime.h"

namespace fs = std::filesystem;
using engine::ContentErrors;

namespace {

enum class Mode { Walk, Run };

// Used in two ways: nested in a component's field, and as the content of a whole settings file.
struct Tuning {
    float speed = 1.f;
    std::vector<int> steps;
};

// Has one field for each kind of value that content can set. `created` counts OnCreate calls and
// is not registered as a field, so only running code can change it.
class Probe : public engine::Component {
  public:
    bool flag = false;
    int count = 0;
    float speed = 0.f;
    std::string label;
    engine::vec3 offset{0.f};
    engine::Color tint{1.f};
    Mode mode = Mode::Walk;
    Tuning tuning;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<Probe> buddy;
    engine::Prefab spawn;
    int created = 0;
    void OnCreate() override { ++created; }
};

// A scratch content folder with a runtime that reads from it.
class ContentFixture : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests that run side by side out of each other's files.
        // For a parameterised test the name contains a slash, which makes a nested folder here;
        // create_directories makes the levels in between.
        root_ =
            fs::path(testing::TempDir()) / ("content-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(root_);
        fs::create_directories(root_);
        t_.runtime.Content().SetRoot(root_);
        auto& types = t_.runtime.Types();
        // The strings given here are the names content must use. Enum text is matched against this
        // list, and a JSON key that is not registered is an error.
        types.Enum<Mode>("Mode", {{"Walk", Mode::Walk}, {"Run", Mode::Run}});
        types.Record<Tuning>("Tuning").Field("speed", &Tuning::speed).Field("steps", &Tuning::steps);
        types.Component<Probe>("Probe")
            .Field("flag", &Probe::flag)
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("label", &Probe::label)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Field("mode", &Probe::mode)
            .Field("tuning", &Probe::tuning)
            .Field("target", &Probe::target)
            .Field("anchor", &Probe::anchor)
            .Field("buddy", &Probe::buddy)
            .Field("spawn", &Probe::spawn);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Replaces a file that already exists. The stream is a temporary, so the text is flushed and
    // the file closed by the end of the statement and can be read straight away.
    void Write(const std::string& relative, const std::string& text) {
        const fs::path file = root_ / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    testing_support::TestRuntime t_;
    fs::path root_;
};

// The root's component refers to "eye" and "hand" before either is defined, so references can be
// resolved only once the whole tree has been read. "hand" names an object, but `buddy` holds a
// Probe, so it must lead to the Probe on that object.
const char* kPrefab = R"({
  "name": "Guard", "components": [ { "type": "Probe", "target": {"ref": "eye"}, "buddy": {"ref": "hand"} } ],
  "children": [
    { "id": "eye", "name": "Eye", "position": [0, 1.7, 0] },
    { "id": "hand", "name": "Hand", "components": [ { "type": "Probe", "anchor": {"ref": "eye"} } ] }
  ] })";

}  // namespace

TEST_F(ContentFixture, SceneFieldsOfEveryKindAreRead) {
    Write("prefabs/Guard.json", kPrefab);
    Write("scenes/Level.json", R"({ "objects": [
      { "id": "a", "name": "A", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [ { "type": "Probe", "flag": true, "count": 3, "speed": 2.5, "label": "hi",
          "offset": [1, 0, 0], "tint": "#FF000080", "mode": "Run", "tuning": { "speed": 4, "steps": [1, 2] },
          "target": {"ref": "b"}, "anchor": {"ref": "b"}, "spawn": {"prefab": "prefabs/Guard"} } ] },
      { "id": "b", "name": "B", "active": false, "layer": "Water" } ] })");
    // This scene is built by hand and never given to the scene manager, which is why its
    // components stay idle.
    engine::Scene scene("Level", "scenes/Level", -1);
    ContentErrors errors;
    ASSERT_TRUE(t_.runtime.Content().BuildScene("scenes/Level", scene, errors))
        << engine::FormatErrors(errors);
    auto* a = scene.FindRoot("A");
    auto* b = scene.FindRoot("B");
    ASSERT_TRUE(a && b);
    auto* p = a->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->mode, Mode::Run);
    // The last two hex digits of "#FF000080" are the alpha: 80 in hex is 128, out of 255.
    EXPECT_NEAR(p->tint.a, 128 / 255.f, 1e-6f);
    EXPECT_FLOAT_EQ(p->tuning.speed, 4.f);
    EXPECT_EQ(p->tuning.steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(p->target.Get(), b);
    // `target` and `anchor` have the same reference in the file. The type of the field decides
    // whether it becomes the object or its transform.
    EXPECT_EQ(p->anchor.Get(), &b->transform());
    ASSERT_TRUE(p->spawn);
    EXPECT_EQ(p->spawn.Root()->Name(), "Guard");
    EXPECT_EQ(a->Tag(), "Player");
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(b->Layer(), 4);
    // A turn of 90 degrees about y takes forward from +z to +x.
    EXPECT_NEAR(a->transform().Forward().x, 1.f, 1e-5f);
    EXPECT_EQ(p->created, 0);  // nothing runs in a scene that is not loaded
}

TEST_F(ContentFixture, PrefabInstancesGetTheirOwnRemappedReferences) {
    Write("prefabs/Guard.json", kPrefab);
    ContentErrors errors;
    const auto prefab = t_.runtime.Content().LoadPrefab("prefabs/Guard", errors);
    ASSERT_TRUE(prefab) << engine::FormatErrors(errors);
    // Both copies come from one loaded template, the second with a position of its own.
    auto& one = t_.runtime.Instantiate(*prefab.Root());
    engine::InstantiateOptions at;
    at.position = engine::vec3{5, 0, 0};
    auto& two = t_.runtime.Instantiate(*prefab.Root(), at);
    for (auto* copy : {&one, &two}) {
        auto* probe = copy->GetComponent<Probe>();
        auto* eye = copy->transform().Find("Eye");
        auto* hand = copy->transform().Find("Hand");
        ASSERT_TRUE(probe && eye && hand);
        // Each reference must lead to the copy's own child. One that was merely copied would still
        // point into the template, or be shared by both copies.
        EXPECT_EQ(probe->target.Get(), &eye->gameObject());
        EXPECT_EQ(probe->buddy.Get(), hand->gameObject().GetComponent<Probe>());
        EXPECT_EQ(hand->gameObject().GetComponent<Probe>()->anchor.Get(), eye);
        EXPECT_EQ(probe->created, 1);  // copies run; the template does not
    }
    EXPECT_NE(one.GetComponent<Probe>()->target.Get(), two.GetComponent<Probe>()->target.Get());
    // The eye has x = 0 relative to its parent, so its world x of 5 comes from the position given
    // to the root.
    EXPECT_FLOAT_EQ(two.transform().Find("Eye")->Position().x, 5.f);
    EXPECT_EQ(prefab.Root()->GetComponent<Probe>()->created, 0);
}

TEST_F(ContentFixture, InjectionHookRunsBeforeOnCreate) {
    Write("prefabs/Guard.json", kPrefab);
    ContentErrors errors;
    const auto prefab = t_.runtime.Content().LoadPrefab("prefabs/Guard", errors);
    // Starts at -1 so that a hook that never ran can be told apart from one that saw a count of 0.
    int createdSeenByHook = -1;
    engine::InstantiateOptions options;
    options.beforeActivate = [&](engine::GameObject& copy) {
        createdSeenByHook = copy.GetComponent<Probe>()->created;
    };
    t_.runtime.Instantiate(*prefab.Root(), options);
    EXPECT_EQ(createdSeenByHook, 0);
}

TEST_F(ContentFixture, AdditiveLoadAndUnloadCompleteOnALaterFrame) {
    Write("build.json", R"({"scenes": [{"name": "Boot", "path": "scenes/Boot"}]})");
    Write("scenes/Boot.json", R"({"objects": [{"name": "Root"}]})");
    Write("scenes/Level 1.json", R"({"objects": [{"name": "Thing", "components": [{"type": "Probe"}]}]})");
    auto& scenes = t_.runtime.Scenes();
    ContentErrors errors;
    ASSERT_TRUE(scenes.LoadBuildList(errors));
    // The build list names only "Boot", yet "Level 1" loads by name from the scenes folder. The
    // call only queues the work: until the next frame the operation is not done and no Probe can
    // be found.
    auto load = scenes.LoadSceneAsync("Level 1", engine::LoadSceneMode::Additive);
    int completions = 0;
    // Registered before the frame that finishes the load; the callback must come exactly once.
    load->OnCompleted([&](engine::SceneOperation&) { ++completions; });
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(scenes.FindObjectOfType<Probe>(), nullptr);
    t_.Frame();
    ASSERT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scenes.SceneCount(), 2);  // the test scene stays
    auto* probe = scenes.FindObjectOfType<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->created, 1);

    // The reference watches the Probe without keeping it alive. It still holds after the unload is
    // requested, because the scene goes only during the next frame, and then it turns false.
    engine::Ref<Probe> ref(probe);
    auto unload = scenes.UnloadSceneAsync(*load->GetScene());
    EXPECT_TRUE(ref);
    t_.Frame();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(ref);
    EXPECT_EQ(scenes.SceneCount(), 1);
}

TEST_F(ContentFixture, FindObjectsOfTypeFollowsHierarchyOrderAndActivation) {
    auto& a = t_.Create("A");
    auto& a1 = t_.Create("A1", &a.transform());
    auto& b = t_.Create("B");
    auto& pa = a.AddComponent<Probe>();
    auto& pa1 = a1.AddComponent<Probe>();
    auto& pb = b.AddComponent<Probe>();
    // Only A1 is switched off, so the default search leaves out its Probe. Passing true brings it
    // back between A's and B's, a child following its parent.
    a1.SetActive(false);
    EXPECT_EQ(t_.runtime.Scenes().FindObjectsOfType<Probe>(), (std::vector<Probe*>{&pa, &pb}));
    EXPECT_EQ(t_.runtime.Scenes().FindObjectsOfType<Probe>(true), (std::vector<Probe*>{&pa, &pa1, &pb}));
}

// A null scene means that no file is written. expectedText needs to be only part of the message,
// and expectedLine is 0 where the error is found after parsing and has a path but no line.
struct BadContentCase {
    const char* name;
    const char* scene;
    const char* expectedPath;
    const char* expectedText;
    int expectedLine;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const BadContentCase& c, std::ostream* os) {
    *os << c.name;
}

// Each table row runs with its own scratch folder and runtime.
class BadContent : public ContentFixture, public testing::WithParamInterface<BadContentCase> {};

TEST_P(BadContent, NamesFileAndPath) {
    const auto& c = GetParam();
    Write("prefabs/Guard.json", kPrefab);
    if (c.scene) Write("scenes/Broken.json", c.scene);
    engine::Scene scene("Broken", "scenes/Broken", -1);
    ContentErrors errors;
    EXPECT_FALSE(t_.runtime.Content().BuildScene("scenes/Broken", scene, errors));
    ASSERT_FALSE(errors.empty());
    // Only the first error is compared, so a row may lead to further ones.
    const auto& e = errors.front();
    EXPECT_EQ(e.file, "scenes/Broken");
    EXPECT_EQ(e.path, c.expectedPath) << e.ToString();
    EXPECT_NE(e.message.find(c.expectedText), std::string::npos) << e.ToString();
    EXPECT_EQ(e.line, c.expectedLine);
    EXPECT_EQ(scene.RootCount(), 0);  // nothing half-built is left behind
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadContent,
    testing::Values(
        BadContentCase{"malformed", "{\n \"objects\": [\n  {\"name\": \"A\",,}\n ]\n}", "/objects/0",
                       "malformed JSON", 3},
        BadContentCase{"number_beyond_double", "{\"objects\": [\n{\"position\": [0, 1e400, 0]}]}",
                       "/objects/0/position/1", "number overflow parsing '1e400'", 2},
        BadContentCase{"float_out_of_range",
                       R"({"objects": [{"components": [{"type": "Probe", "speed": -1e300}]}]})",
                       "/objects/0/components/0/speed", "the number -1e+300 does not fit a float", 0},
        BadContentCase{"vector_out_of_range", R"({"objects": [{"position": [0, 0, 4e38]}]})",
                       "/objects/0/position/2", "does not fit a float", 0},
        BadContentCase{"int_out_of_range",
                       R"({"objects": [{"components": [{"type": "Probe", "count": 5000000000}]}]})",
                       "/objects/0/components/0/count", "the integer 5000000000 does not fit 32 bits", 0},
        BadContentCase{"huge_layer_index", R"({"objects": [{"layer": 4294967297}]})", "/objects/0/layer",
                       "expected a layer name", 0},
        BadContentCase{"missing_file", nullptr, "", "no content file", 0},
        BadContentCase{"unknown_type", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
                       "/objects/0/components/0/type", "unknown component type 'Nope'", 0},
        BadContentCase{"unknown_field", R"({"objects": [{"components": [{"type": "Probe", "sped": 1}]}]})",
                       "/objects/0/components/0/sped", "unknown field 'sped' of Probe", 0},
        BadContentCase{"wrong_type",
                       R"({"objects": [{"components": [{"type": "Probe", "count": "three"}]}]})",
                       "/objects/0/components/0/count", "expected an integer", 0},
        BadContentCase{"bad_enum", R"({"objects": [{"components": [{"type": "Probe", "mode": "Fly"}]}]})",
                       "/objects/0/components/0/mode", "'Fly' is not one of \"Walk\", \"Run\"", 0},
        BadContentCase{"nested_record",
                       R"({"objects": [{"components": [{"type": "Probe", "tuning": {"steps": [1, 2.5]}}]}]})",
                       "/objects/0/components/0/tuning/steps/1", "expected an integer", 0},
        BadContentCase{"dangling_ref",
                       R"({"objects": [{"components": [{"type": "Probe", "target": {"ref": "x"}}]}]})",
                       "/objects/0/components/0/target", "unknown id 'x'", 0},
        BadContentCase{"unknown_object_field", R"({"objects": [{"nmae": "A"}]})", "/objects/0/nmae",
                       "unknown object field", 0},
        BadContentCase{"unknown_layer", R"({"objects": [{"layer": "Lava"}]})", "/objects/0/layer",
                       "unknown layer 'Lava'", 0},
        BadContentCase{"escaping_prefab_path", R"({"objects": [{"prefab": "../../etc/passwd"}]})",
                       "/objects/0/prefab", "leaves the content folder", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Links are followed, but only as far as the content folder: a linked file or folder that leads
// out of it is refused like a path with "..", one that stays inside reads as its target.
TEST_F(ContentFixture, LinksMayNotLeadOutOfTheContentFolder) {
    // The outside folder is a sibling whose path starts with the full text of the root's path.
    // Comparing the two as plain text would take it for a place inside, so whole path components
    // have to be compared.
    const fs::path outside = root_.string() + "-outside";
    fs::create_directories(outside / "kit");
    // The files outside hold valid JSON, so their location is the only reason left to refuse them.
    std::ofstream(outside / "Secret.json") << R"({"name": "Secret"})";
    std::ofstream(outside / "kit" / "Crate.json") << R"({"name": "Crate"})";
    Write("prefabs/Real.json", R"({"name": "Real"})");
    fs::create_symlink(outside / "Secret.json", root_ / "prefabs" / "Secret.json");
    fs::create_directory_symlink(outside / "kit", root_ / "kit");
    fs::create_symlink(root_ / "prefabs" / "Real.json", root_ / "prefabs" / "Alias.json");
    struct Case {
        const char* path;
        bool readable;
    };
    // "prefabs/Secret" is itself a link, while "kit/Crate" is an ordinary file reached through a
    // linked folder, so checking only the last part of a path would miss it. "prefabs/Alias" is a
    // link too, but its target is inside.
    for (const Case c : {Case{"prefabs/Secret", false}, Case{"kit/Crate", false}, Case{"prefabs/Alias", true},
                         Case{"prefabs/Real", true}}) {
        ContentErrors errors;
        const bool read = t_.runtime.Content().ReadJson(c.path, errors).has_value();
        EXPECT_EQ(read, c.readable) << c.path;
        if (!c.readable) {
            ASSERT_EQ(errors.size(), 1u) << c.path;
            EXPECT_NE(errors[0].message.find("leaves the content folder"), std::string::npos)
                << errors[0].message;
        }
    }
    // This folder is not below root_, so TearDown does not remove it.
    fs::remove_all(outside);
}

// Nesting without end, whether inside one file or through prefabs naming prefabs, is an error that
// names the file, not a stack overflow.
TEST_F(ContentFixture, ChildrenNestedPastTheDepthLimitAreRefused) {
    std::string deep = "{\"name\": \"Root\"";
    // Each turn opens an array and an object, about 100000 levels in all against a limit of 200.
    // The second loop closes them again, so depth is the only thing wrong with the text.
    for (int i = 0; i < 50000; ++i) deep += ", \"children\": [{\"name\": \"Child\"";
    for (int i = 0; i < 50000; ++i) deep += "}]";
    deep += "}";
    Write("prefabs/Deep.json", deep);
    ContentErrors errors;
    EXPECT_FALSE(t_.runtime.Content().LoadPrefab("prefabs/Deep", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "prefabs/Deep");
    EXPECT_EQ(errors[0].line, 1);
    EXPECT_EQ(errors[0].message, "malformed JSON: nested deeper than 200 levels");
    EXPECT_TRUE(errors[0].path.starts_with("/children/0/children/0/")) << errors[0].path;
}

TEST_F(ContentFixture, PrefabsNestedPastTheLimitAreRefused) {
    // Eight files more than the limit. With the 32 named in the message that is P0 to P39, each
    // with the next as its child and the last with none. No single file is deep, so the limit on
    // JSON nesting does not apply here.
    const int chain = static_cast<int>(engine::ContentLibrary::kMaxPrefabNesting) + 8;
    for (int i = 0; i < chain; ++i) {
        const std::string next =
            i + 1 < chain ? R"(, "children": [{"prefab": "prefabs/P)" + std::to_string(i + 1) + "\"}]" : "";
        Write("prefabs/P" + std::to_string(i) + ".json",
              R"({"name": "P)" + std::to_string(i) + "\"" + next + "}");
    }
    ContentErrors errors;
    EXPECT_FALSE(t_.runtime.Content().LoadPrefab("prefabs/P0", errors));
    ASSERT_FALSE(errors.empty());
    const std::string text = engine::FormatErrors(errors);
    EXPECT_NE(text.find("prefabs nested more than 32 deep"), std::string::npos) << text;
    // The last error belongs to the file that was asked for and points at the child through which
    // the chain goes on, so a reader can start from there.
    EXPECT_EQ(errors.back().file, "prefabs/P0");
    EXPECT_EQ(errors.back().path, "/children/0/prefab");
}

TEST_F(ContentFixture, ValidateAllReportsEveryBrokenFile) {
    Write("prefabs/Guard.json", kPrefab);
    Write("scenes/Good.json", R"({"objects": [{"prefab": "prefabs/Guard"}]})");
    Write("scenes/Bad.json", R"({"objects": [{"components": [{"type": "Probe", "speed": true}]}]})");
    Write("settings/Tuning.json", R"({"speed": 2, "stepz": []})");
    Write("prefabs/Broken.json", "{");
    // Three files are broken in different ways: a boolean for a number, a misspelt key and text
    // that ends too early. One bad file must not stop the others from being checked.
    const auto errors = t_.runtime.Content().ValidateAll();
    std::vector<std::string> files;
    for (const auto& e : errors) files.push_back(e.file);
    // The whole list is compared, so each broken file must give exactly one error, sorted by path,
    // and the two good files none.
    EXPECT_EQ(files, (std::vector<std::string>{"prefabs/Broken", "scenes/Bad", "settings/Tuning"}))
        << engine::FormatErrors(errors);
}

// Settings read each time something starts in play come from the file once, until the cache is
// cleared; a broken file is reported each time and nothing broken is kept.
TEST_F(ContentFixture, ARecordReadOnceIsKeptUntilTheCacheIsCleared) {
    auto& content = t_.runtime.Content();
    Write("settings/Tuning.json", R"({ "speed": 4, "steps": [1, 2] })");
    Tuning first;
    ContentErrors errors;
    ASSERT_TRUE(content.LoadRecordOnce("settings/Tuning", first, errors)) << engine::FormatErrors(errors);
    // The file changes on disk but the cached record must win: `again` still gets speed 4, and
    // steps [1, 2], which the new text does not even mention. Only after ClearCache is the 9 read.
    Write("settings/Tuning.json", R"({ "speed": 9 })");
    Tuning again;
    ASSERT_TRUE(content.LoadRecordOnce("settings/Tuning", again, errors));
    EXPECT_FLOAT_EQ(again.speed, 4.f);
    EXPECT_EQ(again.steps, (std::vector<int>{1, 2}));
    content.ClearCache();
    Tuning fresh;
    ASSERT_TRUE(content.LoadRecordOnce("settings/Tuning", fresh, errors));
    EXPECT_FLOAT_EQ(fresh.speed, 9.f);

    Write("settings/Broken.json", R"({ "speed": "fast" })");
    // The second attempt is the one that matters: had the failed read been kept, it would succeed
    // or fail without an error. Each attempt starts with an empty error list, so the first cannot
    // answer for the second.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ContentErrors broken;
        Tuning record;
        EXPECT_FALSE(content.LoadRecordOnce("settings/Broken", record, broken));
        EXPECT_FALSE(broken.empty()) << "attempt " << attempt;
    }
}
