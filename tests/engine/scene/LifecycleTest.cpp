/*
 * Checks when the engine calls component hooks and how objects, components and fixed steps behave
 * over frames. A recording component writes its hooks into a string journal that the test owns,
 * and the test compares the journal with an expected sequence. Tests that need OnCreate in the
 * journal attach the recorder while its object, or a parent, is inactive, then activate it. Frames
 * are advanced by hand through the test runtime, so delays and step counts follow from the number
 * of frames run.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Task.h"
#include "support/TestRuntime.h"

using engine::GameObject;

namespace {

// Records every hook into a shared journal as "name:Hook".
class Recorder : public engine::Component {
  public:
    // Not owned. It may stay null: some tests add a Recorder just to have a component to destroy,
    // and Note then records nothing.
    std::vector<std::string>* journal = nullptr;
    std::string label;

    void Note(const char* hook) {
        if (journal) journal->push_back(label + ":" + hook);
    }
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// The journal is set after AddComponent returns, so hooks fired inside that call are not recorded.
// Callers that expect OnCreate keep the object inactive until this is done. The journal must
// outlive the component, which holds a plain pointer to it.
Recorder& AddRecorder(GameObject& go, std::vector<std::string>& journal, std::string label) {
    auto& r = go.AddComponent<Recorder>();
    r.journal = &journal;
    r.label = std::move(label);
    return r;
}

// Matches by substring, so excluding "Update" also drops "r:FixedUpdate" and "r:LateUpdate". The
// order of the remaining entries is kept.
std::vector<std::string> Filter(const std::vector<std::string>& journal, const std::string& exclude) {
    std::vector<std::string> out;
    for (const auto& e : journal) {
        if (e.find(exclude) == std::string::npos) out.push_back(e);
    }
    return out;
}

}  // namespace

TEST(Lifecycle, FirstFrameRunsHooksInEngineOrder) {
    std::vector<std::string> j2;
    testing_support::TestRuntime t;
    auto& go2 = t.Create("B");
    go2.SetActive(false);  // so the journal is attached before OnCreate runs
    AddRecorder(go2, j2, "b");
    go2.SetActive(true);
    // A frame of 0.02 s is as long as one fixed step, so exactly one FixedUpdate is expected,
    // between Start and Update.
    t.Frame(0.02);
    const std::vector<std::string> expected = {"b:OnCreate",    "b:OnEnable", "b:Start",
                                               "b:FixedUpdate", "b:Update",   "b:LateUpdate"};
    EXPECT_EQ(j2, expected);
}

// One row of the activation table: three switches and the hooks they should lead to. The row
// "component_off" is the one where the two expectations differ: a disabled component on an active
// object still gets OnCreate, but no Start or Update.
struct ActivationCase {
    const char* name;
    bool objectActive;
    bool parentActive;
    bool componentEnabled;
    bool expectCreate;
    bool expectUpdate;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ActivationCase& c, std::ostream* os) {
    *os << c.name;
}

class ActivationRules : public testing::TestWithParam<ActivationCase> {};

TEST_P(ActivationRules, InactiveObjectsGetNoCalls) {
    const auto& c = GetParam();
    std::vector<std::string> journal;  // outlives the runtime, which still reports OnDisable/OnDestroy
    testing_support::TestRuntime t;
    auto& parent = t.Create("Parent");
    parent.SetActive(c.parentActive);
    auto& child = t.Create("Child", &parent.transform());
    child.SetActive(c.objectActive);
    // Switched off whatever the case says, so that the journal and the enabled flag are in place
    // before any hook can run. The case's own value is restored once the recorder is ready.
    child.SetActive(false);
    auto& r = AddRecorder(child, journal, "c");
    r.SetEnabled(c.componentEnabled);
    child.SetActive(c.objectActive);
    t.Frames(2);
    auto has = [&](const std::string& e) {
        return std::find(journal.begin(), journal.end(), e) != journal.end();
    };
    EXPECT_EQ(has("c:OnCreate"), c.expectCreate);
    EXPECT_EQ(has("c:Update"), c.expectUpdate);
    // Start shares the column of Update because both wait for the component to be enabled on an
    // active object, while OnCreate needs just the active object.
    EXPECT_EQ(has("c:Start"), c.expectUpdate);
    EXPECT_EQ(r.IsActiveAndEnabled(), c.expectUpdate);
}

INSTANTIATE_TEST_SUITE_P(Table, ActivationRules,
                         testing::Values(ActivationCase{"all_on", true, true, true, true, true},
                                         ActivationCase{"object_off", false, true, true, false, false},
                                         ActivationCase{"parent_off", true, false, true, false, false},
                                         ActivationCase{"component_off", true, true, false, true, false},
                                         ActivationCase{"all_off", false, false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, StartRunsOnceAcrossDisableAndEnable) {
    std::vector<std::string> journal;  // outlives the runtime, which still reports OnDisable/OnDestroy
    testing_support::TestRuntime t;
    auto& go = t.Create();
    go.SetActive(false);
    auto& r = AddRecorder(go, journal, "r");
    go.SetActive(true);
    t.Frame();
    r.SetEnabled(false);
    // A whole frame passes while disabled, so the later OnEnable belongs to a component that has
    // already had its Start and must not get another.
    t.Frame();
    r.SetEnabled(true);
    t.Frame();
    const auto seen = Filter(Filter(Filter(journal, "Update"), "LateUpdate"), "Fixed");
    const std::vector<std::string> expected = {"r:OnCreate", "r:OnEnable", "r:Start", "r:OnDisable",
                                               "r:OnEnable"};
    EXPECT_EQ(seen, expected);
}

TEST(Lifecycle, DeactivatingParentDisablesChildrenAndReactivatingEnablesThem) {
    std::vector<std::string> journal;  // outlives the runtime, which still reports OnDisable/OnDestroy
    testing_support::TestRuntime t;
    auto& parent = t.Create("P");
    auto& child = t.Create("C", &parent.transform());
    parent.SetActive(false);
    AddRecorder(child, journal, "c");
    // No frame runs between these two calls, so the expected entries show that OnCreate, OnEnable
    // and OnDisable happen within SetActive itself, while Start waits for a frame.
    parent.SetActive(true);
    parent.SetActive(false);
    const std::vector<std::string> expected = {"c:OnCreate", "c:OnEnable", "c:OnDisable"};
    EXPECT_EQ(journal, expected);
    t.Frame();
    EXPECT_EQ(journal.size(), 3u);  // no Start or Update while inactive
}

TEST(Lifecycle, DestroyIsDeferredToEndOfFrameAndRefEmptiesAfterwards) {
    std::vector<std::string> journal;  // outlives the runtime, which still reports OnDisable/OnDestroy
    testing_support::TestRuntime t;
    auto& go = t.Create("Doomed");
    go.SetActive(false);
    AddRecorder(go, journal, "d");
    go.SetActive(true);
    engine::Ref<GameObject> ref(&go);
    t.Frame();
    t.runtime.Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(ref->IsDestroying());
    t.Frame();
    EXPECT_FALSE(ref);
    // The last two entries fix the order of teardown: OnDisable comes first, then OnDestroy.
    EXPECT_EQ(journal.back(), "d:OnDestroy");
    EXPECT_EQ(journal[journal.size() - 2], "d:OnDisable");
    EXPECT_EQ(t.scene.RootCount(), 0);
}

TEST(Lifecycle, DestroyImmediateEmptiesRefsOfObjectAndChildren) {
    testing_support::TestRuntime t;
    auto& parent = t.Create("P");
    auto& child = t.Create("C", &parent.transform());
    auto& comp = child.AddComponent<Recorder>();
    engine::Ref<GameObject> p(&parent), c(&child);
    engine::Ref<Recorder> r(&comp);
    // No frame is run afterwards: the references to the parent, the child and the child's
    // component must be empty as soon as the call returns.
    t.runtime.DestroyImmediate(parent);
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_FALSE(r);
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
    testing_support::TestRuntime t;
    auto& go = t.Create();
    auto& comp = go.AddComponent<Recorder>();
    engine::Ref<Recorder> r(&comp);
    t.runtime.Destroy(comp);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);  // a destroying component is no longer found
    t.Frame();
    EXPECT_FALSE(r);
    EXPECT_TRUE(go.Components().empty());
}

TEST(Lifecycle, DelayedDestroyWaitsForScaledTime) {
    testing_support::TestRuntime t;
    auto& go = t.Create();
    engine::Ref<GameObject> ref(&go);
    t.runtime.Destroy(go, 0.5f);
    t.Frames(20);  // 0.33 s
    EXPECT_TRUE(ref);
    // Now 40 frames have run, about 0.67 s, which is past the delay of 0.5 s.
    t.Frames(20);
    EXPECT_FALSE(ref);
}

struct FixedStepCase {
    float timeScale;
    int frames;
    // Whole steps that fit into the scaled time. At scale 0.05, 60 frames give 0.05 s, which is
    // two and a half steps of 0.02 s, so 2 are expected.
    int expectedSteps;
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const FixedStepCase& c, std::ostream* os) {
    *os << "time scale " << c.timeScale << ", " << c.frames << " frames";
}

class FixedSteps : public testing::TestWithParam<FixedStepCase> {};

namespace {
class FixedCounter : public engine::Component {
  public:
    int steps = 0;
    // Starts true and turns false for good once a step runs without the flag. With time scale 0 no
    // step runs, so it stays true and the check still holds.
    bool sawFixedFlag = true;
    void FixedUpdate() override {
        ++steps;
        sawFixedFlag = sawFixedFlag && engine::Time::InFixedTimeStep();
    }
};
}  // namespace

TEST_P(FixedSteps, FollowTheTimeScale) {
    const auto& c = GetParam();
    testing_support::TestRuntime t;
    auto& counter = t.Create().AddComponent<FixedCounter>();
    engine::Time::SetTimeScale(c.timeScale);
    t.Frame();  // Start
    // The first frame may already run a step: at scale 2 it covers 0.033 s. Taking the difference
    // keeps such steps out of the count.
    const int before = counter.steps;
    t.Frames(c.frames);
    EXPECT_EQ(counter.steps - before, c.expectedSteps);
    EXPECT_TRUE(counter.sawFixedFlag);
    EXPECT_FALSE(engine::Time::InFixedTimeStep());
}

// 60 frames of 1/60 s are 1 s of real time: 50 steps of 0.02 s at scale 1.
INSTANTIATE_TEST_SUITE_P(Table, FixedSteps,
                         testing::Values(FixedStepCase{1.f, 60, 50}, FixedStepCase{0.5f, 60, 25},
                                         FixedStepCase{2.f, 60, 100}, FixedStepCase{0.05f, 60, 2},
                                         FixedStepCase{0.f, 60, 0}));

TEST(Time, DeltaIsCappedAtAThirdOfASecond) {
    testing_support::TestRuntime t;
    t.Frame(5.0);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 1.f / 3.f);
    engine::Time::SetTimeScale(0.5f);
    // 0.1 s is below the cap, so the unscaled delta passes through unchanged and the scaled one is
    // 0.1 * 0.5 = 0.05.
    t.Frame(0.1);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 0.1f);
}
