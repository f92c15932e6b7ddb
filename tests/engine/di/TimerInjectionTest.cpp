/*
 * Binds Timer as transient and checks that two components built by one container each get a timer
 * of their own, on a game object of its own, and that playing one leaves the other unstarted.
 */
#include <gtest/gtest.h>

#include "engine/async/Timer.h"
#include "engine/di/Container.h"
#include "support/TestRuntime.h"

using engine::Timer;

namespace {

// Two users of a countdown, each injected with its own.
class Countdown : public engine::Component, public engine::Injectable {
  public:
    Timer* timer = nullptr;
    void Inject(engine::Injector& in) override { timer = &in.Resolve<Timer>(); }
};

}  // namespace

TEST(TimerInjection, TwoComponentsThatInjectATimerGetTwoTimers) {
    testing_support::TestRuntime t;
    engine::Container main(nullptr, &t.scene, "Main");
    // AsTransient makes each Resolve build anew; a shared binding would hand both components the
    // same pointer.
    main.Bind<Timer>().FromNewComponentOnNewGameObject().AsTransient();
    auto& a = main.InstantiateComponentOnNewGameObject<Countdown>();
    auto& b = main.InstantiateComponentOnNewGameObject<Countdown>();
    ASSERT_NE(a.timer, nullptr);
    ASSERT_NE(b.timer, nullptr);
    EXPECT_NE(a.timer, b.timer);
    EXPECT_NE(&a.timer->gameObject(), &b.timer->gameObject());
    a.timer->SetDuration(0.f);
    a.timer->Play().Done();
    EXPECT_FALSE(b.timer->IsStarted());
}
