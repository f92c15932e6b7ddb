/*
 * Checks how the dependency container picks, makes, shares and injects objects, and what it
 * reports when it can't. The fixture holds a root container over a live test scene, with one
 * shared Settings instance and a transient Clock component, and the tests add their own bindings
 * or child containers to it. Injection is observed through small classes whose Inject stores the
 * addresses it resolved, so identity is checked by comparing pointers. Failures are checked
 * through the text of the thrown ResolveError.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/di/ResolveError.h"
#include "engine/scene/Scene.h"
#include "support/TestRuntime.h"

using engine::Container;
using engine::Injector;
using engine::ResolveError;

namespace {

struct Settings {
    float speed = 1.f;
};

// A per-user countdown, as a Timer is bound: a new component each time.
class Clock : public engine::Component {};

// Abstract, so a binding of Feedback needs a concrete class from To or some other source; the
// error cases rely on that.
class Feedback {
  public:
    virtual ~Feedback() = default;
    virtual std::string Kind() const = 0;
};

class Haptics : public Feedback {
  public:
    std::string Kind() const override { return "haptics"; }
};

class Sound : public Feedback {
  public:
    std::string Kind() const override { return "sound"; }
};

// A plain class with collaborators.
class Mover {
  public:
    // Both pointers start null and are set only by Inject, so a non-null value proves that
    // injection ran.
    Settings* settings = nullptr;
    Clock* clock = nullptr;
    // Mover has no Injectable base, unlike Player, yet the container still calls this; having a
    // matching Inject member is enough for a plain class.
    void Inject(Injector& in) {
        settings = &in.Resolve<Settings>();
        clock = &in.Resolve<Clock>();
    }
};

// A component that records what it had when OnCreate ran.
class Player : public engine::Component, public engine::Injectable {
  public:
    Clock* clock = nullptr;
    Settings* settings = nullptr;
    // Written in OnCreate and not in Inject, so it keeps the order of the two calls: it stays
    // false if OnCreate came first.
    bool injectedBeforeCreate = false;
    void Inject(Injector& in) override {
        clock = &in.Resolve<Clock>();
        settings = &in.Resolve<Settings>();
    }
    void OnCreate() override { injectedBeforeCreate = clock && settings; }
};

struct Level {
    int index = 0;
};

// Holds the level that is current right now.
struct Game {
    // May be null, which makes the getter bindings below yield nothing.
    Level* current = nullptr;
};

// Resolves itself from its own context: a circle.
class Loop {
  public:
    // The inner request arrives while the outer Loop is still being injected, so it can't be
    // answered with a finished object.
    void Inject(Injector& in) { in.Resolve<Loop>(); }
};

struct Controller {
    Settings* settings = nullptr;
    Clock* clock = nullptr;
    // Settings is resolved first and the Clock with an id second. A container that binds only
    // Settings therefore gets past the first line and fails on the second, which one of the error
    // cases uses.
    void Inject(Injector& in) {
        settings = &in.Resolve<Settings>();
        clock = &in.Resolve<Clock>("controller");
    }
};

// Counts InstallBindings calls across containers. It is a global, so a test that reads it must set
// it to zero first.
int installerRuns = 0;

class ControllerInstaller : public engine::Installer {
  public:
    // Here c is the sub-container, not the container that holds the outer Controller binding.
    // Controller has to be bound here as well, because the outer binding gets its object from this
    // inner one.
    void InstallBindings(Container& c) override {
        ++installerRuns;
        c.Bind<Clock>().WithId("controller").FromNewComponentOnNewGameObject().AsSingle();
        c.Bind<Controller>().AsSingle();
    }
};

// Members are destroyed in reverse order, so root goes before the settings and the scene that it
// was given pointers to. Keep it declared last.
struct ContainerWorld : testing::Test {
    testing_support::TestRuntime t;
    Settings settings;
    Container root{nullptr, &t.scene, "Main"};

    ContainerWorld() {
        // Binds this very object: the tests expect resolved pointers to equal the address of the
        // fixture's settings.
        root.BindInstance(settings);
        // Carries no id, so it doesn't answer the request for a Clock with the id "controller".
        root.Bind<Clock>().FromNewComponentOnNewGameObject().AsTransient();
    }
};

}  // namespace

TEST_F(ContainerWorld, TwoComponentsThatInjectATransientComponentGetTwoOfThem) {
    auto& a = root.InstantiateComponentOnNewGameObject<Player>();
    auto& b = root.InstantiateComponentOnNewGameObject<Player>();
    ASSERT_NE(a.clock, nullptr);
    EXPECT_NE(a.clock, b.clock);
    // The clocks differ in their game objects too: each transient component gets an object of its
    // own rather than being added to the player's.
    EXPECT_NE(&a.clock->gameObject(), &b.clock->gameObject());
    // With no name given in the binding, the new object is named after the component's class.
    EXPECT_EQ(a.clock->gameObject().Name(), "Clock");
    EXPECT_EQ(a.gameObject().Name(), "Player");
}

TEST_F(ContainerWorld, ComponentsMadeByTheContainerAreInjectedBeforeOnCreate) {
    auto& player = root.InstantiateComponentOnNewGameObject<Player>();
    EXPECT_TRUE(player.injectedBeforeCreate);
    EXPECT_TRUE(player.IsActiveAndEnabled());
}

TEST_F(ContainerWorld, PlainObjectsAreMadeAndInjectedAndSinglesAreShared) {
    root.Bind<Mover>().AsSingle();
    Mover& mover = root.Resolve<Mover>();
    EXPECT_EQ(mover.settings, &settings);
    EXPECT_NE(mover.clock, nullptr);
    // The second request returns the same address, so AsSingle made one Mover and kept it.
    EXPECT_EQ(&root.Resolve<Mover>(), &mover);
}

TEST_F(ContainerWorld, ScopesDecideHowManyObjectsThereAre) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the binding lambdas capture nothing.
        void (*bind)(Container&);
        // Whether two requests for Feedback give one object.
        bool sameForOneContract;
        // Whether a request for Haptics gives the object that Feedback gave, although the two may
        // come from separate bindings.
        bool sameAcrossContracts;
    };
    const Case cases[] = {
        {"transient",
         [](Container& c) {
             c.Bind<Feedback>().To<Haptics>().AsTransient();
             c.Bind<Haptics>().AsTransient();
         },
         false, false},
        {"single is shared by every binding of the class",
         [](Container& c) {
             c.Bind<Feedback>().To<Haptics>().AsSingle();
             c.Bind<Haptics>().AsSingle();
         },
         true, true},
        {"cached is one per binding",
         [](Container& c) {
             // Each of the two bindings keeps its own Haptics, so repeated requests for Feedback
             // agree while Feedback and Haptics differ. AsSingle in the case above shares by
             // concrete class instead.
             c.Bind<Feedback>().To<Haptics>().AsCached();
             c.Bind<Haptics>().AsCached();
         },
         true, false},
        {"one binding, two contracts",
         [](Container& c) { c.Bind<Feedback, Haptics>().To<Haptics>().AsCached(); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh container for each case, with no parent and no scene, so bindings from one case
        // can't leak into the next; plain classes need no scene to be made in.
        Container container;
        c.bind(container);
        Feedback& first = container.Resolve<Feedback>();
        EXPECT_EQ(&first == &container.Resolve<Feedback>(), c.sameForOneContract);
        // The upcast makes both sides a Feedback pointer, so the comparison is about the same
        // object seen through the same base.
        EXPECT_EQ(static_cast<Feedback*>(&container.Resolve<Haptics>()) == &first, c.sameAcrossContracts);
        EXPECT_EQ(first.Kind(), "haptics");
    }
}

TEST_F(ContainerWorld, AGetterBindingGivesTheValueCurrentAtEachInjection) {
    Game game;
    Level first{1};
    Level second{2};
    root.BindInstance(game);
    // No scope is chosen here, and the getter is asked again at every request: index 1 while first
    // is current, then 2 after the switch to second.
    root.Bind<Level>().FromGetter<Game>([](Game& g) { return g.current; });
    game.current = &first;
    EXPECT_EQ(root.Resolve<Level>().index, 1);
    game.current = &second;
    EXPECT_EQ(root.Resolve<Level>().index, 2);
    // The getter now returns a null pointer. Resolve returns a reference and has nothing to refer
    // to, so it must throw.
    game.current = nullptr;
    try {
        root.Resolve<Level>();
        // Reached only when Resolve didn't throw. FAIL records the failure and returns from the
        // test, so it never lands in the catch below.
        FAIL() << "a getter that returns nothing must not resolve";
    } catch (const ResolveError& e) {
        EXPECT_NE(std::string(e.what()).find("returned nothing"), std::string::npos) << e.what();
    }
}

// A camera rig's shared base: only its subclasses construct it.
class RigBase : public engine::Component {
  protected:
    // Being protected, it stops outside code from constructing a RigBase, so the binding must
    // compile without any attempt to make one.
    RigBase() = default;
};
class FollowRig : public RigBase {};

TEST_F(ContainerWorld, ABaseWithAProtectedConstructorIsBoundFromAGetter) {
    FollowRig rig;
    root.BindInstance(rig);
    // The explicit return type matters: without it the lambda would return a FollowRig by value,
    // and the address compared below would not be that of rig.
    root.Bind<RigBase>().FromGetter<FollowRig>([](FollowRig& r) -> RigBase& { return r; }).AsSingle();
    EXPECT_EQ(&root.Resolve<RigBase>(), &rig);
}

TEST_F(ContainerWorld, ASingleGetterAsksOnceACachedOneOnFirstUse) {
    Game game;
    Level first{1};
    Level second{2};
    root.BindInstance(game);
    // With AsCached the first answer is kept. The request on the next lines stores first, so
    // switching current to second changes nothing and the index stays 1, where the unscoped getter
    // above would give 2.
    root.Bind<Level>().FromGetter<Game>([](Game& g) { return g.current; }).AsCached();
    game.current = &first;
    root.Resolve<Level>();
    game.current = &second;
    EXPECT_EQ(root.Resolve<Level>().index, 1);
}

TEST_F(ContainerWorld, AChildContextSeesItsParentAndItsOwnBindingsFirst) {
    Container level(&root, nullptr, "Level");
    Settings levelSettings{5.f};
    // The child has no Settings binding yet, so the request climbs to root.
    EXPECT_EQ(&level.Resolve<Settings>(), &settings);
    level.BindInstance(levelSettings);
    // The same request now stops at the child's own binding. The earlier answer from the parent
    // was not remembered, and root is unaffected by what the child binds.
    EXPECT_EQ(&level.Resolve<Settings>(), &levelSettings);
    EXPECT_EQ(&root.Resolve<Settings>(), &settings);
    EXPECT_FALSE(root.HasBinding<Level>());
    level.Bind<Level>().FromValue(Level{3});
    EXPECT_TRUE(level.HasBinding<Level>());
    EXPECT_FALSE(root.HasBinding<Level>());
}

TEST_F(ContainerWorld, TransientObjectsAreMadeInTheContextThatAsks) {
    engine::Scene& levelScene = t.runtime.Scenes().CreateScene("Level 1");
    Container level(&root, &levelScene, "Level");
    // The binding belongs to root, but the request came through level, so the new object goes into
    // the level's scene. Otherwise it would outlive the level that asked for it.
    Clock& forLevel = level.Resolve<Clock>();
    Clock& forMain = root.Resolve<Clock>();
    EXPECT_EQ(forLevel.gameObject().GetScene(), &levelScene);
    EXPECT_EQ(forMain.gameObject().GetScene(), &t.scene);
}

TEST_F(ContainerWorld, ChildrenOutlivingTheirParentResolveNothingFromIt) {
    // Held by pointer so that the parent can be destroyed while the child is still in scope.
    auto parent = std::make_unique<Container>();
    parent->Bind<Level>().FromValue(Level{1});
    Container child(parent.get());
    // Destroying the parent must clear the child's link to it; a link left in place would make the
    // lookups below follow a dangling pointer.
    parent.reset();
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(child.TryResolve<Level>(), nullptr);
}

TEST_F(ContainerWorld, IdsSeparateBindingsOfOneType) {
    root.Bind<int>().WithId("LevelIndex").FromValue(4);
    root.Bind<std::string>().WithId("LevelName").FromValue(std::string("Docks"));
    EXPECT_EQ(root.Resolve<int>("LevelIndex"), 4);
    EXPECT_EQ(root.Resolve<std::string>("LevelName"), "Docks");
    // TryResolve answers null for an id that nothing is bound to; the int bound under "LevelIndex"
    // is not used as a substitute.
    EXPECT_EQ(root.TryResolve<int>("Progression"), nullptr);
}

TEST_F(ContainerWorld, OptionalAndAllOfAType) {
    EXPECT_EQ(root.TryResolve<Feedback>(), nullptr);
    root.Bind<Feedback>().To<Haptics>().AsSingle();
    Container child(&root);
    child.Bind<Feedback>().To<Sound>().AsSingle();
    std::vector<std::string> kinds;
    // ResolveAll gathers from the child first and then from its parent. The child's binding
    // therefore doesn't hide the parent's, as it would for a plain Resolve.
    for (Feedback* f : child.ResolveAll<Feedback>()) kinds.push_back(f->Kind());
    EXPECT_EQ(kinds, (std::vector<std::string>{"sound", "haptics"}));
}

TEST_F(ContainerWorld, ASubContainerPerResolveWhenTheBindingIsTransient) {
    struct Case {
        bool transient;
        // Expected installer runs after two requests: one per request when transient, a single one
        // when the sub-container's result is shared.
        int runs;
        bool same;
    };
    for (const Case c : {Case{true, 2, false}, Case{false, 1, true}}) {
        installerRuns = 0;
        // Its parent is root, which is where the Controller inside the sub-container finds
        // Settings: sub-container, then main, then root.
        Container main(&root);
        // The binding is kept in a variable so that its scope can be chosen afterwards, depending
        // on the case.
        auto binding = main.Bind<Controller>().FromSubContainer<ControllerInstaller>();
        if (c.transient) {
            binding.AsTransient();
        } else {
            binding.AsSingle();
        }
        Controller& a = main.Resolve<Controller>();
        Controller& b = main.Resolve<Controller>();
        EXPECT_EQ(installerRuns, c.runs);
        EXPECT_EQ(&a == &b, c.same);
        EXPECT_EQ(a.settings, &settings);  // the sub-container sees its parents
        EXPECT_NE(a.clock, nullptr);
        EXPECT_FALSE(main.HasBinding<Clock>("controller"));  // its own bindings stay inside
    }
}

TEST_F(ContainerWorld, EagerBindingsAreMadeWhenTheContextStartsLazyOnesWhenAsked) {
    // NonLazy only marks the binding. Nothing is built until CreateEagerInstances runs, which the
    // null check below confirms.
    root.Bind<Player>()
        .FromNewComponentOnNewGameObject()
        .UnderGroup("Default Controllers")
        .AsSingle()
        .NonLazy();
    root.Bind<Mover>().AsSingle();
    EXPECT_EQ(t.scene.FindRoot("Default Controllers"), nullptr);
    root.CreateEagerInstances();
    engine::GameObject* group = t.scene.FindRoot("Default Controllers");
    ASSERT_NE(group, nullptr);
    // One child only: the Player was made under the group object, while the lazy Mover binding
    // adds nothing to it.
    ASSERT_EQ(group->transform().ChildCount(), 1);
    auto* player = group->transform().GetChild(0).gameObject().GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->injectedBeforeCreate);
    // A later request finds the instance that was made eagerly instead of making a second one.
    EXPECT_EQ(&root.Resolve<Player>(), player);
    root.CreateEagerInstances();  // only once
    EXPECT_EQ(group->transform().ChildCount(), 1);
}

TEST_F(ContainerWorld, TheContainerResolvesAsTheOneThatInjects) {
    Container child(&root);
    EXPECT_EQ(&child.Resolve<Container>(), &child);
    EXPECT_EQ(&root.Resolve<Container>(), &root);
}

TEST_F(ContainerWorld, WhatCannotBeResolvedNamesTheTypeTheIdAndWhoAsked) {
    struct Case {
        const char* name;
        void (*setUp)(Container&);
        void (*resolve)(Container&);
        // Fragments that must each occur in the message, in whatever order, so the tests don't fix
        // its full wording.
        std::vector<std::string> phrases;
    };
    const Case cases[] = {
        {"nothing bound",
         [](Container&) {},
         [](Container& c) { c.Resolve<Level>("LevelId"); },
         {"Level", "(id \"LevelId\")", "for code", "nothing is bound", "'Main'"}},
        {"asked by an injected class",
         [](Container& c) { c.Bind<Settings>().FromValue(Settings{}); },
         [](Container& c) {
             // Made by hand and injected directly, to show that Inject also names the class it is
             // working for. Settings resolves, then the Clock with an id fails.
             Controller controller;
             c.Inject(controller);
         },
         {"Clock", "\"controller\"", "for (anonymous namespace)::Controller"}},
        {"two bindings",
         [](Container& c) {
             // Neither binding has an id, so both match a plain request and the container refuses
             // to choose.
             c.Bind<Feedback>().To<Haptics>();
             c.Bind<Feedback>().To<Sound>();
         },
         [](Container& c) { c.Resolve<Feedback>(); },
         {"Feedback", "2 bindings match"}},
        {"circular",
         [](Container& c) { c.Bind<Loop>().AsSingle(); },
         [](Container& c) { c.Resolve<Loop>(); },
         {"Loop", "circular dependency"}},
        {"abstract without a class",
         [](Container& c) { c.Bind<Feedback>(); },
         [](Container& c) { c.Resolve<Feedback>(); },
         {"Feedback", "neither To<...>() nor From...()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has no parent, so the fixture's bindings can't satisfy a case by accident. The name is
        // what the first case looks for in its message.
        Container container(nullptr, &t.scene, "Main");
        c.setUp(container);
        try {
            c.resolve(container);
            FAIL() << "expected a ResolveError";
        } catch (const ResolveError& e) {
            for (const auto& phrase : c.phrases)
                EXPECT_NE(std::string(e.what()).find(phrase), std::string::npos) << e.what();
        }
    }
}

TEST_F(ContainerWorld, AComponentThatCannotBeInjectedLeavesNothingBehind) {
    // Binds neither Clock nor Settings, so the Player's Inject throws at its first request, after
    // the component was asked for on a new object.
    Container bare(nullptr, &t.scene, "Bare");
    const int roots = t.scene.RootCount();
    EXPECT_THROW(bare.InstantiateComponentOnNewGameObject<Player>(), ResolveError);
    // The count is compared after a frame, the point by which destroyed objects are expected to be
    // gone.
    t.Frame();
    EXPECT_EQ(t.scene.RootCount(), roots);
}

TEST_F(ContainerWorld, ASingleComponentThatWasDestroyedIsReportedNotReturned) {
    root.Bind<Player>().FromNewComponentOnNewGameObject().AsSingle();
    Player& player = root.Resolve<Player>();
    // The container isn't told about this. After the frame the reference to player must not be
    // used again.
    t.runtime.Destroy(player.gameObject());
    t.Frame();
    try {
        // The binding must notice that its kept component is gone; it neither returns the stale
        // one nor quietly makes a replacement.
        root.Resolve<Player>();
        FAIL() << "expected a ResolveError";
    } catch (const ResolveError& e) {
        EXPECT_NE(std::string(e.what()).find("destroyed"), std::string::npos) << e.what();
    }
}
