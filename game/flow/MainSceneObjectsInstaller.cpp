/*
 * Binds objects that the main scene refers to, so that controllers such as GameController can have
 * them injected. Register exposes the reference fields by name to scene content; once they are
 * filled, InstallBindings takes them one by one and binds each as a single existing instance. A
 * reference that was not set is logged and skipped, and the rest are still bound, so the failure
 * shows up again when something resolves the absent type.
 */
#include "game/flow/MainSceneObjectsInstaller.h"

#include "engine/scene/TypeRegistry.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/camera/CameraController.h"
#include "game/economy/IBalanceCounter.h"
#include "game/economy/ICoinFlight.h"
#include "game/economy/ICoinTarget.h"
#include "game/input/IMoveScreen.h"
#include "game/level/IBonusScreen.h"
#include "game/level/ILevelHud.h"
#include "game/screens/BonusEarnScreenController.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/LevelWinScreenController.h"
#include "game/screens/MainScreenController.h"
#include "game/screens/MoveScreenController.h"
#include "game/screens/RetryScreenController.h"
#include "game/screens/ReviveScreenController.h"
#include "game/screens/WorldProgressScreen.h"
#include "game/screens/WorldWinScreenController.h"
#include "game/widgets/BonusCoinTarget.h"
#include "game/widgets/BonusCurrencyView.h"
#include "game/widgets/CurrencyEarnView.h"
#include "game/widgets/CurrencyView.h"
#include "game/widgets/DefaultCoinTarget.h"
#include "game/worlds/SkyboxView.h"

namespace game {

// T is the object's own type, and Contracts are further interfaces under which the same instance
// can be resolved. The field argument serves the error message, and an empty id leaves the binding
// without one.
template <typename T, typename... Contracts>
void MainSceneObjectsInstaller::BindObject(engine::Container& container, const engine::Ref<T>& object,
                                           const char* field, const std::string& id) {
    if (!object) {
        engine::Log::Error(TypeName(), std::string("'") + field + "' is not set on '" + gameObject().Name() +
                                           "': nothing is bound for it");
        return;
    }
    auto binding = container.Bind<T, Contracts...>();
    binding.FromInstance(*object).AsSingle();
    if (!id.empty()) binding.WithId(id);
}

// Makes the same check and single-instance binding as BindObject, with no id and no further
// contracts.
void MainSceneObjectsInstaller::BindCamera(engine::Container& container) {
    if (!cameraController) {
        engine::Log::Error(TypeName(), "'cameraController' is not set on '" + gameObject().Name() +
                                           "': nothing is bound for it");
        return;
    }
    container.Bind<CameraController>().FromInstance(*cameraController).AsSingle();
}

void MainSceneObjectsInstaller::InstallBindings(engine::Container& container) {
    BindCamera(container);
    BindObject(container, skyboxView, "skyboxView");
    // The flow asks for both this screen and the currency bar as ScreenController, so the type
    // alone would be ambiguous. The ids separate them and must stay equal to the strings in
    // GameController::Inject.
    BindObject(container, fadeScreen, "fadeScreen", "Fade");
    BindObject(container, currencyScreen, "currencyScreen", "Currency");
    BindObject(container, mainScreen, "mainScreen");
    // The type arguments are spelled out here because the interface cannot be deduced from the
    // field. One screen then answers to both GameplayScreenController and ILevelHud, and code that
    // needs the interface does not depend on the class.
    BindObject<GameplayScreenController, ILevelHud>(container, gameplayScreen, "gameplayScreen");
    BindObject<MoveScreenController, IMoveScreen>(container, moveScreen, "moveScreen");
    BindObject(container, reviveScreen, "reviveScreen");
    BindObject(container, retryScreen, "retryScreen");
    BindObject(container, levelWinScreen, "levelWinScreen");
    BindObject(container, worldWinScreen, "worldWinScreen");
    BindObject(container, worldProgressScreen, "worldProgressScreen");
    BindObject<BonusEarnScreenController, IBonusScreen>(container, bonusEarnScreen, "bonusEarnScreen");
    BindObject<CurrencyView, IBalanceCounter>(container, currencyView, "currencyView");
    BindObject<CurrencyEarnView, ICoinFlight>(container, currencyEarnView, "currencyEarnView");
    // This target is bound twice: here under its own type, and below as the ICoinTarget with the
    // id "Bonus". The second binding has its own check because it dereferences the field directly,
    // while the error for an unset field has already been logged here.
    BindObject(container, bonusCoinTarget, "bonusCoinTarget");
    // The level sends the bonus end's coins there.
    if (bonusCoinTarget)
        container.Bind<ICoinTarget>().WithId("Bonus").FromInstance(*bonusCoinTarget).AsSingle();
    BindObject(container, defaultCoinTarget, "defaultCoinTarget");
    BindObject(container, bonusCurrencyView, "bonusCurrencyView");
}

void MainSceneObjectsInstaller::Register(engine::TypeRegistry& types) {
    // The strings are the names by which content refers to the component and its fields, so
    // renaming one also means changing the content that uses it. A new scene reference needs a
    // line here as well as a binding in InstallBindings; without the line it stays unset, and
    // BindObject reports it.
    types.Component<MainSceneObjectsInstaller>("MainSceneObjectsInstaller")
        .Field("cameraController", &MainSceneObjectsInstaller::cameraController)
        .Field("skyboxView", &MainSceneObjectsInstaller::skyboxView)
        .Field("fadeScreen", &MainSceneObjectsInstaller::fadeScreen)
        .Field("currencyScreen", &MainSceneObjectsInstaller::currencyScreen)
        .Field("mainScreen", &MainSceneObjectsInstaller::mainScreen)
        .Field("gameplayScreen", &MainSceneObjectsInstaller::gameplayScreen)
        .Field("moveScreen", &MainSceneObjectsInstaller::moveScreen)
        .Field("reviveScreen", &MainSceneObjectsInstaller::reviveScreen)
        .Field("retryScreen", &MainSceneObjectsInstaller::retryScreen)
        .Field("levelWinScreen", &MainSceneObjectsInstaller::levelWinScreen)
        .Field("worldWinScreen", &MainSceneObjectsInstaller::worldWinScreen)
        .Field("worldProgressScreen", &MainSceneObjectsInstaller::worldProgressScreen)
        .Field("bonusEarnScreen", &MainSceneObjectsInstaller::bonusEarnScreen)
        .Field("currencyView", &MainSceneObjectsInstaller::currencyView)
        .Field("currencyEarnView", &MainSceneObjectsInstaller::currencyEarnView)
        .Field("bonusCoinTarget", &MainSceneObjectsInstaller::bonusCoinTarget)
        .Field("defaultCoinTarget", &MainSceneObjectsInstaller::defaultCoinTarget)
        .Field("bonusCurrencyView", &MainSceneObjectsInstaller::bonusCurrencyView);
}

}  // namespace game
