#pragma once

#include <string>

#include "engine/di/Installer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class BonusCoinTarget;
class BonusCurrencyView;
class BonusEarnScreenController;
class CameraController;
class CurrencyEarnView;
class CurrencyView;
class DefaultCoinTarget;
class GameplayScreenController;
class LevelWinScreenController;
class MainScreenController;
class MoveScreenController;
class RetryScreenController;
class ReviveScreenController;
class ScreenController;
class SkyboxView;
class WorldProgressScreen;
class WorldWinScreenController;

// Binds the main scene's own objects that the game flow and the levels work with (the camera rig,
// the sky, the screens and the coin widgets), as the scene file names them. The fade and currency
// bar screens are bound under the ids "Fade" and "Currency". A reference the scene leaves unset is
// reported by field name.
class MainSceneObjectsInstaller : public engine::Component, public engine::Installer {
  public:
    static void Register(engine::TypeRegistry& types);

    // Authored.
    engine::Ref<CameraController> cameraController;
    engine::Ref<SkyboxView> skyboxView;
    engine::Ref<ScreenController> fadeScreen;
    engine::Ref<ScreenController> currencyScreen;
    engine::Ref<MainScreenController> mainScreen;
    engine::Ref<GameplayScreenController> gameplayScreen;
    engine::Ref<MoveScreenController> moveScreen;
    engine::Ref<ReviveScreenController> reviveScreen;
    engine::Ref<RetryScreenController> retryScreen;
    engine::Ref<LevelWinScreenController> levelWinScreen;
    engine::Ref<WorldWinScreenController> worldWinScreen;
    engine::Ref<WorldProgressScreen> worldProgressScreen;
    engine::Ref<BonusEarnScreenController> bonusEarnScreen;
    engine::Ref<CurrencyView> currencyView;
    engine::Ref<CurrencyEarnView> currencyEarnView;
    engine::Ref<BonusCoinTarget> bonusCoinTarget;
    engine::Ref<DefaultCoinTarget> defaultCoinTarget;
    engine::Ref<BonusCurrencyView> bonusCurrencyView;

    void InstallBindings(engine::Container& container) override;

  private:
    void BindCamera(engine::Container& container);
    // Binds the authored object as T and as each of the interfaces the layers below reach it by.
    template <typename T, typename... Contracts>
    void BindObject(engine::Container& container, const engine::Ref<T>& object, const char* field,
                    const std::string& id = {});
};

}  // namespace game
