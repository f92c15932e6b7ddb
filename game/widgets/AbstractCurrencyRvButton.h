#pragma once

#include "engine/async/Promise.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"

namespace engine {
class Button;
class Text;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CurrencyEarnView;

// A reward-video button that shows an amount of coins and, once the video has
// paid out, drains that amount into flying coins: its number counts down to 0
// over CurrencyReduceTotalDuration / CurrencyReduceInterval frames while coins
// leave the button about every ten units. The coins sent always add up to
// exactly the amount drained.
class AbstractCurrencyRvButton : public engine::Component, public engine::Injectable {
  public:
    // Authored labels: the caption and the amount.
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> outputText;

    engine::Text* Text() const;
    // The button on this object.
    engine::Button* Button();
    int OutputCurrency() const { return outputCurrency; }
    // Sets the amount and its label.
    void SetOutputCurrency(int value);

    // Counts the label down to 0 while `addCurrency` coins fly to the coin
    // target; resolves when the last coins have been sent.
    engine::Promise<> PlayReduceCoinsToZero(int addCurrency);

    // The earn view that flies the coins.
    void Inject(engine::Injector& injector) override;

    template <typename T>
    static engine::TypeBuilder<T>& RegisterFields(engine::TypeBuilder<T>& type) {
        using Label = engine::Ref<engine::Text>;
        return type.Field("text", static_cast<Label T::*>(&T::text))
            .Field("outputText", static_cast<Label T::*>(&T::outputText));
    }

  protected:
    // Frames of the drain are CurrencyReduceTotalDuration / CurrencyReduceInterval.
    virtual float CurrencyReduceInterval() const = 0;
    virtual float CurrencyReduceTotalDuration() const = 0;

  private:
    engine::Task ReduceCoins(engine::Promise<> promise, int addCurrency);
    void SendCoins(int amount);
    void ShowOutput(int amount) const;

    int outputCurrency = 0;
    engine::Promise<> playReduceCoinsPromise;
    engine::Ref<engine::Button> button;
    CurrencyEarnView* currencyEarnView = nullptr;
};

}  // namespace game
