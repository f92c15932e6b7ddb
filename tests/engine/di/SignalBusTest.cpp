/*
 * Checks the signal bus: declaring a signal, subscribing, firing, and passing signals on to a
 * parent bus. Handlers append to local lists or counters, so order and number of deliveries can be
 * compared after Fire returns. A signal must be declared on the bus or on one of its parents
 * before it is subscribed to or fired; the tests cover what happens when it isn't. Later tests
 * chain two buses, first by hand and then through containers.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/di/SignalError.h"

using engine::SignalBus;

namespace {

struct PlaySignal {};
struct LevelFinishedSignal {
    int level = 0;
    bool success = false;
};
struct CurrencyAwardedSignal {
    int amount = 1;
};
struct LevelStartSignal {};

// Captures warning lines for one test.
class LogCapture {
  public:
    // Replaces the log's sink for the life of this object and keeps only warnings. The sink
    // captures this, so the object must stay where it was built.
    LogCapture() {
        engine::Log::SetSink([this](engine::Log::Level level, const std::string& line) {
            if (level == engine::Log::Level::Warning) warnings.push_back(line);
        });
    }
    // Removes the sink before the warnings vector it writes to is destroyed.
    ~LogCapture() { engine::Log::SetSink(nullptr); }
    std::vector<std::string> warnings;
};

}  // namespace

TEST(SignalBuses, DeliversSynchronouslyInSubscriptionOrderWithThePayload) {
    SignalBus bus;
    bus.Declare<LevelFinishedSignal>();
    std::vector<std::string> heard;
    bus.Subscribe<LevelFinishedSignal>(
        [&](LevelFinishedSignal& s) { heard.push_back("a" + std::to_string(s.level)); });
    // A handler may leave out the payload parameter when it doesn't need it.
    bus.Subscribe<LevelFinishedSignal>([&] { heard.push_back("b"); });
    bus.Fire(LevelFinishedSignal{3, true});
    // Ends up last in the list only because Fire had already called both handlers before
    // returning.
    heard.push_back("after");
    EXPECT_EQ(heard, (std::vector<std::string>{"a3", "b", "after"}));
}

TEST(SignalBuses, HandlersMayChangeAWritablePayloadForLaterHandlers) {
    SignalBus bus;
    bus.Declare<CurrencyAwardedSignal>();
    int seen = 0;
    // Handlers share one payload by reference and run in order, so the 2 that was fired reaches
    // the second handler as 20.
    bus.Subscribe<CurrencyAwardedSignal>([](CurrencyAwardedSignal& s) { s.amount *= 10; });
    bus.Subscribe<CurrencyAwardedSignal>([&](CurrencyAwardedSignal& s) { seen = s.amount; });
    bus.Fire(CurrencyAwardedSignal{2});
    EXPECT_EQ(seen, 20);
}

TEST(SignalBuses, UnsubscribedHandlersHearNothingMore) {
    SignalBus bus;
    bus.Declare<PlaySignal>().OptionalSubscriber();
    int calls = 0;
    const auto token = bus.Subscribe<PlaySignal>([&] { ++calls; });
    bus.Fire<PlaySignal>();
    EXPECT_TRUE(bus.Unsubscribe(token));
    // A token works once; ending the same subscription again reports false and does no harm.
    EXPECT_FALSE(bus.Unsubscribe(token));
    bus.Fire<PlaySignal>();
    EXPECT_EQ(calls, 1);
}

TEST(SignalBuses, AHandlerThatUnsubscribesDuringAFireDoesNotDisturbTheOthers) {
    SignalBus bus;
    bus.Declare<LevelStartSignal>();
    std::vector<int> heard;
    // Declared before the subscription because the handler captures it by reference, and its real
    // value is known only when Subscribe returns.
    SignalBus::Token first = 0;
    first = bus.Subscribe<LevelStartSignal>([&] {
        heard.push_back(1);
        bus.Unsubscribe(first);
    });
    bus.Subscribe<LevelStartSignal>([&] { heard.push_back(2); });
    // The first fire gives 1 and 2: removing the running handler must not make the bus skip the
    // next one. The second fire reaches only the other handler and adds another 2.
    bus.Fire<LevelStartSignal>();
    bus.Fire<LevelStartSignal>();
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 2}));
}

TEST(SignalBuses, FireVersusTryFireWithNobodyDeclared) {
    struct Case {
        const char* name;
        bool declared;
        bool optional;
        bool tryFire;
        bool throws;
        // For Fire this means that it returned without throwing; for TryFire it is the returned
        // value. A declared signal counts as delivered even with nobody subscribed.
        bool delivered;
        size_t warnings;
    };
    const Case cases[] = {
        {"fire, undeclared", false, false, false, true, false, 0},
        {"try-fire, undeclared", false, false, true, false, false, 0},
        {"fire, declared, nobody subscribed", true, false, false, false, true, 1},
        {"fire, declared subscriber optional", true, true, false, false, true, 0},
        {"try-fire, declared subscriber optional", true, true, true, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so warnings are counted per case.
        LogCapture log;
        SignalBus bus("Main");
        if (c.declared) {
            auto& declaration = bus.Declare<PlaySignal>();
            if (c.optional) declaration.OptionalSubscriber();
        }
        bool delivered = false;
        bool threw = false;
        try {
            if (c.tryFire) {
                delivered = bus.TryFire<PlaySignal>();
            } else {
                bus.Fire<PlaySignal>();
                // Fire returns no result, so reaching this line stands for success.
                delivered = true;
            }
        } catch (const engine::SignalError& e) {
            threw = true;
            EXPECT_NE(std::string(e.what()).find("PlaySignal"), std::string::npos) << e.what();
            // The message must name the bus as well as the signal, which matters once several
            // buses are chained.
            EXPECT_NE(std::string(e.what()).find("'Main'"), std::string::npos) << e.what();
        }
        EXPECT_EQ(threw, c.throws);
        EXPECT_EQ(delivered, c.delivered);
        EXPECT_EQ(log.warnings.size(), c.warnings);
    }
}

TEST(SignalBuses, SubscribingToAnUndeclaredSignalIsAnError) {
    SignalBus bus;
    EXPECT_THROW(bus.Subscribe<PlaySignal>([] {}), engine::SignalError);
}

TEST(SignalBuses, AChildBusForwardsWhatItDidNotDeclareToItsParent) {
    // Shared ownership lets the child bus hold its parent.
    auto mainBus = std::make_shared<SignalBus>("Main");
    mainBus->Declare<LevelFinishedSignal>().OptionalSubscriber();
    auto levelBus = std::make_shared<SignalBus>("Level", mainBus);
    levelBus->Declare<LevelStartSignal>().OptionalSubscriber();

    std::vector<std::string> heard;
    mainBus->Subscribe<LevelFinishedSignal>(
        [&](LevelFinishedSignal& s) { heard.push_back("main " + std::to_string(s.level)); });
    levelBus->Subscribe<LevelFinishedSignal>([&] { heard.push_back("level sub"); });  // lands on main's list
    levelBus->Fire(LevelFinishedSignal{7, true});
    EXPECT_EQ(heard, (std::vector<std::string>{"main 7", "level sub"}));
    // Both handlers are counted on the main bus, including the one subscribed through the level.
    EXPECT_EQ(mainBus->SubscriberCount<LevelFinishedSignal>(), 2u);

    // Signals the level declared stay on the level; the main bus knows nothing of them.
    EXPECT_FALSE(mainBus->TryFire<LevelStartSignal>());
    EXPECT_TRUE(levelBus->TryFire<LevelStartSignal>());

    // The level's forwarded subscriptions end with its bus.
    levelBus.reset();
    // Only the handler subscribed directly on the main bus remains. Had the other stayed, it would
    // be called after the level that owns it was gone.
    EXPECT_EQ(mainBus->SubscriberCount<LevelFinishedSignal>(), 1u);
}

TEST(SignalBuses, ForwardedSubscriptionsCanBeEndedThroughTheChild) {
    auto mainBus = std::make_shared<SignalBus>("Main");
    mainBus->Declare<PlaySignal>().OptionalSubscriber();
    SignalBus levelBus("Level", mainBus);
    int calls = 0;
    // The token comes from the child although the subscription lives on the parent, so the child
    // must be able to trace it back.
    const auto token = levelBus.Subscribe<PlaySignal>([&] { ++calls; });
    EXPECT_TRUE(levelBus.Unsubscribe(token));
    mainBus->Fire<PlaySignal>();
    EXPECT_EQ(calls, 0);
}

TEST(SignalBuses, InstalledBusesFollowTheContainerChain) {
    engine::Container main(nullptr, nullptr, "Main");
    engine::SignalBusInstaller::Install(main).Declare<LevelFinishedSignal>().OptionalSubscriber();
    engine::Container level(&main, nullptr, "Level");
    // Makes a new bus for the level even though the main one is already reachable through the
    // parent container.
    SignalBus& levelBus = engine::SignalBusInstaller::Install(level);
    EXPECT_NE(&levelBus, &main.Resolve<SignalBus>());
    EXPECT_EQ(&level.Resolve<SignalBus>(), &levelBus);
    int heard = 0;
    main.Resolve<SignalBus>().Subscribe<LevelFinishedSignal>([&] { ++heard; });
    // The level bus declared nothing, so the signal is heard on main only if installation linked
    // the two buses along the container chain.
    levelBus.Fire(LevelFinishedSignal{});
    EXPECT_EQ(heard, 1);
}
