/*
 * Checks injection of whole object trees: prefabs instantiated through a container, objects with a
 * context of their own, and scenes loaded by SceneLoader. The fixture gives each test its own
 * content folder, registers the component types that scene files name, and sets up a main
 * container with shared settings and a signal bus. Tests then build templates in code or write
 * scene JSON, instantiate or load it, and inspect what the components recorded in Inject and
 * OnCreate. A load is advanced by running a frame, so its results are read only after that.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/DiTypes.h"
#include "engine/di/Installer.h"
#include "engine/di/ObjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SceneLoader.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TestRuntime.h"

namespace fs = std::filesystem;
using engine::Container;
using engine::Injector;

namespace {

struct ContextSettings {
    float speed = 2.f;
};

struct Score {
    int points = 0;
};

// Needs the context's settings; remembers whether it had them in OnCreate.
class Body : public engine::Component, public engine::Injectable {
  public:
    ContextSettings* settings = nullptr;
    // Taken in OnCreate, so it is true only when injection had already happened.
    bool readyAtCreate = false;
    // Counted so that a tree walk that injects a component twice is noticed.
    int injections = 0;
    void Inject(Injector& in) override {
        settings = &in.Resolve<ContextSettings>();
        ++injections;
    }
    void OnCreate() override { readyAtCreate = settings != nullptr; }
};

// Needs what only a character's own context binds.
class Brain : public engine::Component, public engine::Injectable {
  public:
    // Points at the bound int itself; stays null when injection did not reach this component.
    int* health = nullptr;
    ContextSettings* settings = nullptr;
    void Inject(Injector& in) override {
        health = &in.Resolve<int>("Health");
        settings = &in.Resolve<ContextSettings>();
    }
};

// A character's installer, authored on its context object; injected from outside.
class CharacterInstaller : public engine::Component, public engine::Installer, public engine::Injectable {
  public:
    int health = 3;
    ContextSettings* outer = nullptr;
    // Resolved from the surrounding context, since this installer's job is to fill the inner one.
    // The bindings it adds can't be a precondition for its own injection.
    void Inject(Injector& in) override { outer = &in.Resolve<ContextSettings>(); }
    // Reads health at the time of the call, so the value authored on the component must already be
    // in place when installers run.
    void InstallBindings(Container& c) override { c.Bind<int>().WithId("Health").FromValue(health); }
};

// A level's per-scene objects and signals.
class LevelInstaller : public engine::Component, public engine::Installer {
  public:
    void InstallBindings(Container& c) override {
        // Gives the level a bus of its own but declares no signals on it, so the level's signals
        // depend on what the parent bus declared.
        engine::SignalBusInstaller::Install(c);
        c.Bind<Score>().AsSingle();
    }
};

// Reads the level's per-load values; keeps using the level's Score until it is gone.
class LevelRoot : public engine::Component, public engine::Injectable {
  public:
    std::string levelName;
    Score* score = nullptr;
    engine::SignalBus* bus = nullptr;
    // Static because the component is already destroyed when the test reads it. The value -1 means
    // that OnDestroy didn't run or had no score.
    static inline int pointsSeenAtDestroy = -1;
    void Inject(Injector& in) override {
        levelName = in.Resolve<std::string>("LevelName");
        score = &in.Resolve<Score>();
        bus = &in.Resolve<engine::SignalBus>();
    }
    // Follows the pointer into the level's container, so that container must still own its Score
    // at this moment.
    void OnDestroy() override { pointsSeenAtDestroy = score ? score->points : -1; }
};

// Asks for something nobody binds.
class Orphan : public engine::Component, public engine::Injectable {
  public:
    void Inject(Injector& in) override { in.Resolve<Score>("Missing"); }
};

struct ContextWorld : testing::Test {
    testing_support::TestRuntime t;
    fs::path root;
    ContextSettings settings;
    // Declared after the runtime and the settings, so it is destroyed before both of them.
    Container main{nullptr, &t.scene, "Main"};

    ContextWorld() {
        // The process id and the test name keep tests that run in parallel processes out of each
        // other's folders.
        root = fs::path(testing::TempDir()) / ("di-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run with the same process id may have left.
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        t.runtime.Content().SetRoot(root);
        auto& types = t.runtime.Types();
        // Scene files refer to components by registered name, including "SceneContext", so
        // registration must come before any load.
        engine::RegisterDiTypes(types);
        types.Component<Body>("Body");
        types.Component<Brain>("Brain");
        // The one field registered here; a test sets it on a template and expects the same value
        // to reach the copy.
        types.Component<CharacterInstaller>("CharacterInstaller")
            .Field("health", &CharacterInstaller::health);
        types.Component<LevelInstaller>("LevelInstaller");
        types.Component<LevelRoot>("LevelRoot");
        types.Component<Orphan>("Orphan");
        main.BindInstance(settings);
        // Score serves both as a bound type and as a signal type. It is declared on the main bus
        // only, which the forwarding check below depends on.
        engine::SignalBusInstaller::Install(main).Declare<Score>();
    }
    ~ContextWorld() override { fs::remove_all(root); }

    void Write(const std::string& relative, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a load begins. The folder must exist already; only "scenes" is created.
        std::ofstream(root / relative) << text;
    }

    // An object tree in the dormant template scene, as a loaded prefab would be.
    engine::GameObject& Template(const std::string& name) {
        return t.runtime.Content().TemplateScene().CreateGameObject(name);
    }
};

}  // namespace

TEST_F(ContextWorld, APrefabInstantiatedThroughTheContainerHasEveryComponentInjectedBeforeOnCreate) {
    auto& prefab = Template("Guard");
    prefab.AddComponent<Body>();
    auto& child = t.runtime.Content().TemplateScene().CreateGameObject("Arm", &prefab.transform());
    child.AddComponent<Body>();
    auto& hidden = t.runtime.Content().TemplateScene().CreateGameObject("Spare", &prefab.transform());
    // An inactive child must be injected too, or it would lack its settings when it is activated
    // later.
    hidden.SetActive(false);
    hidden.AddComponent<Body>();

    engine::GameObject& copy = main.InstantiatePrefab(prefab);
    // The template lives in the template scene, but the copy goes into the scene of the container
    // that made it.
    EXPECT_EQ(copy.GetScene(), &t.scene);
    // Passing true includes inactive objects; without it the body on Spare would be missed and the
    // count would not be 3.
    auto bodies = copy.GetComponentsInChildren<Body>(true);
    ASSERT_EQ(bodies.size(), 3u);
    for (Body* body : bodies) {
        EXPECT_EQ(body->settings, &settings);
        EXPECT_EQ(body->injections, 1);
    }
    // Only two of the three bodies are checked for this; the one on the inactive object is left
    // out.
    EXPECT_TRUE(bodies[0]->readyAtCreate);
    EXPECT_TRUE(bodies[1]->readyAtCreate);
}

TEST_F(ContextWorld, APrefabThatCannotBeInjectedIsNotLeftInTheScene) {
    auto& prefab = Template("Broken");
    prefab.AddComponent<Orphan>();
    const int roots = t.scene.RootCount();
    EXPECT_THROW(main.InstantiatePrefab(prefab), engine::ResolveError);
    // Compared at once, without running a frame, so the failed copy must already be out of the
    // scene when the exception arrives.
    EXPECT_EQ(t.scene.RootCount(), roots);
}

TEST_F(ContextWorld, AnObjectContextGivesItsTreeAChildContainerFilledByItsInstallers) {
    auto& prefab = Template("Character");
    prefab.AddComponent<engine::ObjectContext>();
    // Differs from the default of 3, so reading 7 below proves that the authored value was copied
    // before the installer ran.
    prefab.AddComponent<CharacterInstaller>().health = 7;
    auto& head = t.runtime.Content().TemplateScene().CreateGameObject("Head", &prefab.transform());
    head.AddComponent<Brain>();

    engine::GameObject& copy = main.InstantiatePrefab(prefab);
    auto* brain = copy.GetComponentInChildren<Brain>();
    ASSERT_NE(brain->health, nullptr);
    EXPECT_EQ(*brain->health, 7);
    EXPECT_EQ(brain->settings, &settings);  // the outer context, through the parent
    // The installer sits on the same object as the context, yet it was injected from the outer
    // container.
    EXPECT_EQ(copy.GetComponent<CharacterInstaller>()->outer, &settings);
    // Health stays inside the character's container, so several characters can each bind their
    // own.
    EXPECT_FALSE(main.HasBinding<int>("Health"));
    EXPECT_EQ(copy.GetComponent<engine::ObjectContext>()->GetContainer()->Parent(), &main);
}

TEST_F(ContextWorld, ALoadedSceneGetsAChildContextWithTheLoadersBindingsAndItsInstallers) {
    Write("scenes/Level 1.json", R"({"objects": [
        {"name": "Context", "components": [{"type": "SceneContext"}, {"type": "LevelInstaller"}]},
        {"name": "Level", "components": [{"type": "LevelRoot"}, {"type": "Body"}]}]})");
    engine::SceneLoader loader(&main);
    // The callback fills the new scene's container before its components are injected; LevelRoot
    // needs "LevelName" in its Inject.
    auto load = loader.LoadSceneAsync("Level 1", engine::LoadSceneMode::Additive, [](Container& c) {
        c.Bind<std::string>().WithId("LevelName").FromValue(std::string("Level 1"));
    });
    t.Frame();
    ASSERT_TRUE(load->IsDone());
    ASSERT_FALSE(load->Failed());
    engine::Scene& level = *load->GetScene();
    engine::SceneContext* context = engine::SceneContext::Of(level);
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(context->Errors().empty());
    // The container passed to the loader becomes the parent, which is how Body finds
    // ContextSettings.
    EXPECT_EQ(context->GetContainer().Parent(), &main);
    auto* levelRoot = level.FindRoot("Level")->GetComponent<LevelRoot>();
    EXPECT_EQ(levelRoot->levelName, "Level 1");
    EXPECT_TRUE(level.FindRoot("Level")->GetComponent<Body>()->readyAtCreate);
    EXPECT_FALSE(main.HasBinding<Score>());

    // The level's bus forwards what only the main scene declared.
    int heardOnMain = 0;
    // Subscribes on the main bus while the signal is fired on the level's: 5 points arrive only if
    // the level bus passes it up.
    main.Resolve<engine::SignalBus>().Subscribe<Score>([&](Score& s) { heardOnMain += s.points; });
    levelRoot->bus->Fire(Score{5});
    EXPECT_EQ(heardOnMain, 5);

    // The level's container outlives its components' OnDestroy during the unload.
    levelRoot->score->points = 9;
    // Reset because the static could hold a value from another test in the same process.
    LevelRoot::pointsSeenAtDestroy = -1;
    // The unload is completed by the next frame, after which level and levelRoot must not be used.
    t.runtime.Scenes().UnloadSceneAsync(level);
    t.Frame();
    EXPECT_EQ(LevelRoot::pointsSeenAtDestroy, 9);
}

TEST_F(ContextWorld, ASceneWithoutAContextObjectGetsOneAndInjectionErrorsDoNotStopTheLoad) {
    Write("scenes/Plain.json", R"({"objects": [
        {"name": "Lost", "components": [{"type": "Orphan"}]},
        {"name": "Fine", "components": [{"type": "Body"}]}]})");
    // The failing Orphan is expected to be logged, so logging is off during the load and on again
    // right after the frame.
    engine::Log::SetEnabled(false);
    // The loader is a temporary and is gone before the frame runs, so the pending load must not
    // depend on it.
    auto load = engine::SceneLoader(&main).LoadSceneAsync("Plain");
    t.Frame();
    engine::Log::SetEnabled(true);
    engine::Scene& scene = *load->GetScene();
    engine::SceneContext* context = engine::SceneContext::Of(scene);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->gameObject().Name(), "Scene Context");
    // Exactly one error: Orphan fails, while Body is injected from the main container as usual.
    ASSERT_EQ(context->Errors().size(), 1u);
    EXPECT_NE(context->Errors()[0].find("Orphan"), std::string::npos) << context->Errors()[0];
    EXPECT_NE(context->Errors()[0].find("\"Missing\""), std::string::npos) << context->Errors()[0];
    EXPECT_TRUE(scene.FindRoot("Fine")->GetComponent<Body>()->readyAtCreate);
}

TEST_F(ContextWorld, ATopLevelSceneContextHasNoParent) {
    Write("scenes/Main Scene.json", R"({"objects": [{"name": "Thing", "components": [{"type": "Body"}]}]})");
    // No container is given, so the scene has nothing to inherit from and the callback must supply
    // ContextSettings itself. Its speed of 4 differs from the default of 2, which shows where the
    // value came from.
    auto load = engine::SceneLoader().LoadSceneAsync(
        "Main Scene", engine::LoadSceneMode::Additive,
        [](Container& c) { c.Bind<ContextSettings>().FromValue(ContextSettings{4.f}); });
    t.Frame();
    auto* body = load->GetScene()->FindRoot("Thing")->GetComponent<Body>();
    EXPECT_FLOAT_EQ(body->settings->speed, 4.f);
    EXPECT_EQ(engine::SceneContext::Of(*load->GetScene())->GetContainer().Parent(), nullptr);
}
