#pragma once

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/economy/CurrencySettings.h"
#include "game/economy/IBalanceCounter.h"
#include "game/economy/ICoinFlight.h"
#include "game/economy/ICoinTarget.h"
#include "game/economy/ICurrency.h"
#include "game/economy/ICurrencyReceivable.h"
#include "game/feedback/FeedbackController.h"
#include "game/screens/ScreenWorld.h"
#include "game/widgets/CurrencyEarnView.h"
#include "game/widgets/CurrencyView.h"
#include "game/widgets/DefaultCoinTarget.h"

namespace currency_testing {

// A coin target that notes the value of every coin it receives, with a stamp
// of its own that tests can move on.
class RecordingTarget : public engine::Component, public game::ICoinTarget, public game::ICurrencyReceivable {
  public:
    std::vector<int> received;
    int stamp = 0;

    engine::Transform& TargetTransform() const override { return transform(); }
    game::ICurrencyReceivable& CurrencyReceiver() const override {
        return const_cast<RecordingTarget&>(*this);
    }
    int CurrencyCreationStamp() const override { return stamp; }
    void Receive(const game::ICurrency& currency) override { received.push_back(currency.Value()); }

    int Total() const { return std::accumulate(received.begin(), received.end(), 0); }
};

// The main scene's currency pieces on a 1080 x 1920 canvas, injected from one
// container as the composition root binds them: the feedback controller (and
// the haptics it pulses), the currency settings with a coin picture, the
// currency bar's counter (a label and a coin icon), its coin target at the
// top-left corner and a full-screen earn view. Built and laid out once.
struct CurrencyWorld : screens_testing::ScreenWorld {
    engine::Haptics haptics;
    engine::Container container{nullptr, &t.scene, "Test Context"};
    game::CurrencySettings settings;
    game::FeedbackController* feedback = nullptr;
    game::CurrencyView* currencyView = nullptr;
    engine::Text* currencyLabel = nullptr;
    engine::Transform* currencyIcon = nullptr;
    game::DefaultCoinTarget* coinTarget = nullptr;
    game::CurrencyEarnView* earnView = nullptr;

    CurrencyWorld() {
        engine::RegisterUiTypes(t.runtime.Types());
        game::RegisterGameTypes(t.runtime.Types());
        settings.currencyUiPrefab = MakeCoinPicture();
        container.BindInstance(settings);
        feedback = &t.Create("Feedback").AddComponent<game::FeedbackController>();
        container.BindInstance(*feedback);
        currencyView = &Build<game::CurrencyView>("Currency Bar", [this](engine::GameObject& bar) {
            currencyLabel = &MakeRect("Amount", &bar).AddComponent<engine::Text>();
            currencyIcon = &MakeRect("Coin", &bar, {64.f, 64.f}).transform();
            auto& view = bar.AddComponent<game::CurrencyView>();
            view.coinImage = currencyIcon;
            return &view;
        });
        coinTarget = &Build<game::DefaultCoinTarget>("Coin Target", [](engine::GameObject& object) {
            auto& rect = *object.GetComponent<engine::RectTransform>();
            rect.anchorMin = rect.anchorMax = {0.f, 1.f};
            rect.anchoredPosition = {100.f, -100.f};
            return &object.AddComponent<game::DefaultCoinTarget>();
        });
        earnView = &Build<game::CurrencyEarnView>("Earn View", [](engine::GameObject& object) {
            auto& rect = *object.GetComponent<engine::RectTransform>();
            rect.anchorMin = {0.f, 0.f};
            rect.anchorMax = {1.f, 1.f};
            rect.sizeDelta = {0.f, 0.f};
            return &object.AddComponent<game::CurrencyEarnView>();
        });
        // The economy reaches the bar's counter and the coins' flight through their interfaces.
        container.Bind<game::IBalanceCounter>().FromInstance(*currencyView).AsSingle();
        container.Bind<game::ICoinFlight>().FromInstance(*earnView).AsSingle();
        Frames(1);
    }

    engine::Prefab MakeCoinPicture() {
        auto& coin = t.runtime.Content().TemplateScene().CreateGameObject("Coin");
        coin.AddComponent<engine::RectTransform>().sizeDelta = {72.f, 72.f};
        coin.AddComponent<engine::Image>();
        return engine::Prefab("test/Coin", &coin);
    }

    // An inactive UI object given its components by `setup`, injected, activated
    // and bound in the container.
    template <typename T>
    T& Build(const std::string& name, const std::function<T*(engine::GameObject&)>& setup,
             engine::GameObject* parent = nullptr) {
        auto& object = MakeRect(name, parent);
        object.SetActive(false);
        T* component = setup(object);
        container.InjectGameObject(object);
        object.SetActive(true);
        container.BindInstance(*component);
        return *component;
    }

    RecordingTarget& MakeRecordingTarget() { return MakeRect("Recorder").AddComponent<RecordingTarget>(); }

    // Coin images under the earn view.
    int CoinImages() const { return earnView->transform().ChildCount(); }

    // Frames until no coin is in flight (-1 when they never land).
    int FramesUntilLanded(int limit = 900) {
        for (int frame = 0; frame <= limit; ++frame) {
            if (!earnView->IsBusy()) return frame;
            t.Frame();
        }
        return -1;
    }

    size_t Pulses(engine::HapticType type) const {
        size_t count = 0;
        for (const auto& pulse : haptics.Played()) count += pulse.type == type ? 1 : 0;
        return count;
    }
};

}  // namespace currency_testing
