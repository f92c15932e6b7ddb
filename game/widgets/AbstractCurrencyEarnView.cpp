/*
 * Turns an award into coin images bound for a coin target, or hands the amount over directly when
 * the images can't be flown. Both public entry points reduce their position to a screen point and
 * meet in SpawnFromScreenPoint, which creates the images, splits the value among them and keeps
 * animatingCoins up to date until they report Finish. Inject has to run before coins are spawned,
 * since it supplies the settings and the starting target.
 */
#include "game/widgets/AbstractCurrencyEarnView.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencySettings.h"
#include "game/economy/ICurrencyReceivable.h"
#include "game/economy/SimpleCurrencyModel.h"
#include "game/widgets/DefaultCoinTarget.h"
#include "game/widgets/UiCoinModel.h"

namespace game {

// Injection ends by pointing coinTarget at the default, so a target set before it is replaced.
void AbstractCurrencyEarnView::Inject(engine::Injector& injector) {
    defaultCoinTarget = &injector.Resolve<DefaultCoinTarget>();
    currencySettings = &injector.Resolve<CurrencySettings>();
    ResetCoinTargetToDefault();
}

void AbstractCurrencyEarnView::ResetCoinTargetToDefault() {
    coinTarget = defaultCoinTarget;
}

const CurrencySettings& AbstractCurrencyEarnView::Settings() const {
    if (!currencySettings)
        throw std::logic_error(std::string(TypeName()) + " has no CurrencySettings: not injected");
    return *currencySettings;
}

void AbstractCurrencyEarnView::Play(int value, const engine::vec3& impactPosition) {
    if (value <= 0) return;
    engine::Camera* camera = engine::Camera::Main();
    // The camera of the last world-space award stands in while there is no main camera, so the
    // impact point can still be projected.
    if (!camera) camera = lastCamera.Get();
    if (!camera) {
        engine::Log::Warning(TypeName(), "Camera.current is null.");
        DeliverAtOnce(value);
        return;
    }
    lastCamera = camera;
    SpawnFromScreenPoint(value, engine::vec2(camera->WorldToScreenPoint(impactPosition)));
}

void AbstractCurrencyEarnView::PlayFromScreenPosition(int value, const engine::vec3& screenPosition) {
    SpawnFromScreenPoint(value, engine::vec2(screenPosition));
}

void AbstractCurrencyEarnView::SpawnFromScreenPoint(int value, engine::vec2 screenPoint) {
    if (value <= 0) return;
    ICoinTarget* target = CoinTarget();
    if (!target) {
        engine::Log::Error(TypeName(), "no coin target to send " + std::to_string(value) + " coins to");
        return;
    }
    const engine::GameObject* picture = CoinPrefab().Root();
    // AnchoredPointOf and the loop below dereference both rectangles unchecked, so this test has
    // to come before them.
    if (!picture || !picture->GetComponent<engine::RectTransform>() ||
        !GetComponent<engine::RectTransform>()) {
        engine::Log::Error(TypeName(), "coins need a UI image template and a UI rectangle on '" +
                                           gameObject().Name() + "': counting " + std::to_string(value) +
                                           " coins without flying them");
        DeliverAtOnce(value);
        return;
    }
    const int count = std::clamp(value, 0, kMaxCoins);
    // Finish may be raised after this view is destroyed, so the handler holds a Ref and tests it
    // before touching the counter.
    engine::Ref<AbstractCurrencyEarnView> self(this);
    std::vector<std::shared_ptr<UiCoinModel>> coins;
    for (int i = 0; i < count; ++i) {
        engine::InstantiateOptions options;
        // The coins are children of this view because AnchoredPointOf measures against this
        // object's own rectangle.
        options.parent = &transform();
        auto& rect = *engine::Instantiate(*picture, options).GetComponent<engine::RectTransform>();
        auto coin =
            std::make_shared<UiCoinModel>(rect, AnchoredPointOf(screenPoint, rect), *target, Settings());
        coin->Finish.Subscribe([self] {
            if (self) --self->animatingCoins;
        });
        coins.push_back(std::move(coin));
    }
    // The first coin takes what the others leave, counting 1 for each of them: a value of 120
    // gives 50 coins and a first coin of 71, and 71 + 49 = 120. A value of 3 gives 3 coins and a
    // first coin of 1.
    coins.front()->SetValue(value - count + 1);
    if (count == 1) {
        coins.front()->PlayAsSingle();
    } else {
        for (const auto& coin : coins) coin->PlayAsOneOfMany();
    }
    // Added once the coins have started. A Finish raised during the start would lower the counter
    // first, and the sum would still come out right.
    animatingCoins += count;
}

void AbstractCurrencyEarnView::DeliverAtOnce(int value) const {
    ICoinTarget* target = CoinTarget();
    if (!target) return;
    target->CurrencyReceiver().Receive(SimpleCurrencyModel(value, *target));
}

// Finds the anchored position that puts the coin's pivot on a screen point. The inverse matrix
// brings the point into the parent's local space, then the anchor reference, taken between the two
// anchors at the pivot's fraction, is subtracted. For a parent with RectMin (-100, -50), size
// (200, 100) and both anchors at (0.5, 0.5), the reference is (0, 0) and the local point is
// returned unchanged.
engine::vec2 AbstractCurrencyEarnView::AnchoredPointOf(engine::vec2 screenPoint,
                                                       const engine::RectTransform& coin) const {
    const auto& parent = *GetComponent<engine::RectTransform>();
    const engine::vec2 local =
        engine::vec2(glm::inverse(parent.LocalToScreen()) * engine::vec4(screenPoint, 0.f, 1.f));
    const engine::vec2 size = parent.RectSize();
    const engine::vec2 a = parent.RectMin() + coin.anchorMin * size;
    const engine::vec2 b = parent.RectMin() + coin.anchorMax * size;
    return local - (a + (b - a) * coin.pivot);
}

}  // namespace game
