/*
 * Sets process-wide switches and then fills the main scene's container. InstallBindings works in a
 * fixed order: the signal bus goes in before DeclareSignals resolves it, while services,
 * controllers and the player data are bound as recipes. The recipes look up what they need when
 * they are run, so a binding may refer to a type that is bound further down. Two input bindings
 * reach into the move screen's own context through FromMoveScreen, which throws when asked too
 * early. OnDestroy takes back the subscription to failed promises.
 */
#include "game/flow/DefaultInstaller.h"

#include "engine/scene/TypeRegistry.h"

#include "engine/async/PromiseRejections.h"
#include "engine/async/Timer.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/di/ResolveError.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/di/TypeNames.h"
#include "engine/render/DisplaySettings.h"
#include "engine/services/PreferencesStore.h"
#include "game/audio/GameSounds.h"
#include "game/camera/AbstractCameraController.h"
#include "game/camera/CameraController.h"
#include "game/economy/CurrencyAwardedSignal.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/UpgradeController.h"
#include "game/feedback/AndroidFeedbackFilter.h"
#include "game/feedback/FeedbackController.h"
#include "game/feedback/IFeedbackFilter.h"
#include "game/flow/GameController.h"
#include "game/flow/GameControllerInstaller.h"
#include "game/flow/ProjectContext.h"
#include "game/input/FloatingJoystickSettingsInstaller.h"
#include "game/input/IJoystickController.h"
#include "game/input/InputController.h"
#include "game/input/InputFilterController.h"
#include "game/level/AbstractLevelManagementController.h"
#include "game/level/DefaultLevelManagementController.h"
#include "game/level/LevelController.h"
#include "game/publisher/AbTestController.h"
#include "game/publisher/KestrixMediator.h"
#include "game/screens/LevelWinRvController.h"
#include "game/screens/MoveScreenController.h"
#include "game/shared/ContinueSignal.h"
#include "game/shared/DataModel.h"
#include "game/shared/LevelFinishedSignal.h"
#include "game/shared/PlaySignal.h"
#include "game/shared/RetrySignal.h"
#include "game/shared/ReviveSignal.h"
#include "game/worlds/WorldController.h"

namespace game {

namespace {

// The joystick and its touch filter live in the move screen's own context; it is built while the
// scene's objects are injected, so the question waits until somebody needs the answer.
template <typename T>
T& FromMoveScreen(MoveScreenController& screen) {
    // Null until the move screen has built its context. The error then names the requested type,
    // which shows which dependency was asked for too soon.
    engine::Container* context = screen.GetContainer();
    if (!context) {
        throw engine::ResolveError("Cannot resolve " + engine::TypeNames::Of<T>() +
                                   ": the move screen has no context of its own yet");
    }
    return context->Resolve<T>();
}

}  // namespace

void DefaultInstaller::Inject(engine::Injector& in) {
    // Must run before InstallBindings, which reads keepLog. The project context is optional:
    // without one the flag stays false and the log is switched off.
    if (auto* project = in.TryResolve<ProjectContext>()) keepLog = project->GetOptions().keepLog;
}

void DefaultInstaller::InstallBindings(engine::Container& container) {
    ReportUnhandledRejections();
    // Vertical sync is turned off so that the target of 60 frames a second, about 16.7 ms each,
    // sets the pace instead of the display.
    engine::DisplaySettings::SetVSync(false);
    engine::DisplaySettings::SetTargetFrameRate(kTargetFrameRate);
    engine::SignalBusInstaller::Install(container);
    // From here on the game's log lines are development output (`--log` keeps them).
    if (!keepLog) engine::Log::SetEnabled(false);
    BindServices(container);
    BindControllers(container);
    DeclareSignals(container);
    BindDataModel(container);
    // The floating joystick's settings asset binds into the main scene like the other settings.
    FloatingJoystickSettingsInstaller::Load().InstallBindings(container);
}

void DefaultInstaller::OnDestroy() {
    // The event is static and outlives this component. A handler left behind would report each
    // failure twice once another installer subscribes.
    if (rejectionSubscription) engine::PromiseRejections::Unhandled().Unsubscribe(rejectionSubscription);
    // Zero means "not subscribed", here and in the guard of ReportUnhandledRejections, so a
    // repeated call does nothing.
    rejectionSubscription = 0;
}

void DefaultInstaller::ReportUnhandledRejections() {
    if (rejectionSubscription) return;
    // The handler captures nothing, so it does not depend on this installer's lifetime.
    rejectionSubscription = engine::PromiseRejections::Unhandled().Subscribe(
        [](const engine::PromiseCore& sender, const std::exception_ptr& error) {
            engine::Log::Error("DefaultInstaller", "Unhandled promise exception from " + sender.ToString() +
                                                       ":\r\n" + engine::PromiseRejections::Describe(error));
        });
}

void DefaultInstaller::BindServices(engine::Container& container) {
    // Whoever asks for the filter interface gets the Android rules; another platform's filter,
    // such as IosFeedbackFilter, would be chosen on this line.
    container.Bind<IFeedbackFilter>().To<AndroidFeedbackFilter>().AsSingle();
    container.Bind<AbTestController>().FromNewComponentOnNewGameObject().AsSingle();
    container.Bind<LevelWinRvController>()
        .FromMethod([](engine::Injector& in) {
            // Runs only when the controller is requested, so it does not matter that the mediator
            // is bound at the end of this method.
            return std::make_shared<LevelWinRvController>(in.Resolve<KestrixMediator>());
        })
        .AsSingle();
    // Transient because the current level changes: each request asks the GameController again,
    // where a single binding would hold on to the first level. An object that keeps the result has
    // to resolve again after a level change.
    container.Bind<LevelController>()
        .FromGetter<GameController>([](GameController& game) { return game.CurrentLevel(); })
        .AsTransient();
    container.Bind<UpgradeController>().FromNewComponentOnNewGameObject().AsSingle();
    container.Bind<IJoystickController>()
        .FromGetter<MoveScreenController>([](MoveScreenController& screen) -> IJoystickController& {
            // The lookup is put off until the joystick is requested, as the move screen has no
            // context yet while these bindings are made.
            return FromMoveScreen<IJoystickController>(screen);
        })
        .AsSingle();
    // Every component that asks for a timer gets its own.
    container.Bind<engine::Timer>().FromNewComponentOnNewGameObject().AsTransient();
    container.Bind<CurrencyController>().FromNewComponentOnNewGameObject().AsSingle();
    container.Bind<WorldController>().FromNewComponentOnNewGameObject().AsSingle();
    container.Bind<KestrixMediator>().FromNewComponentOnNewGameObject().AsSingle();
}

void DefaultInstaller::BindControllers(engine::Container& container) {
    // Built in a container of its own that GameControllerInstaller fills, so the bindings made
    // there stay out of the main scene's container.
    container.Bind<GameController>().FromSubContainer<GameControllerInstaller>().AsSingle().NonLazy();
    container.Bind<InputController>()
        .FromNewComponentOnNewGameObject()
        .UnderGroup(DefaultControllersGroup)
        .AsSingle()
        .NonLazy();
    // Both types are bound together and lead to one instance, so code asking for the base and code
    // asking for the concrete class share the same level manager.
    container.Bind<AbstractLevelManagementController, DefaultLevelManagementController>()
        .To<DefaultLevelManagementController>()
        .FromNewComponentOnNewGameObject()
        .UnderGroup(DefaultControllersGroup)
        .AsSingle()
        .NonLazy();
    container.Bind<FeedbackController>()
        .FromNewComponentOnNewGameObject()
        .UnderGroup(DefaultControllersGroup)
        .AsSingle()
        .NonLazy();
    container.Bind<GameSounds>()
        .FromNewComponentOnNewGameObject()
        .UnderGroup(DefaultControllersGroup)
        .AsSingle()
        .NonLazy();
    // The rig answers for the camera base, so feedback and shakes reach it.
    container.Bind<AbstractCameraController>()
        .FromGetter<CameraController>([](CameraController& rig) -> AbstractCameraController& { return rig; })
        .AsSingle();
}

void DefaultInstaller::DeclareSignals(engine::Container& container) {
    // Resolved at once, unlike the recipes around it, so the bus has to be installed before this
    // method is called.
    auto& bus = container.Resolve<engine::SignalBus>();
    bus.Declare<RetrySignal>();
    // May be fired while nobody listens, as may CurrencyAwardedSignal below; the other signals are
    // declared without that allowance.
    bus.Declare<LevelFinishedSignal>().OptionalSubscriber();
    bus.Declare<ContinueSignal>();
    bus.Declare<PlaySignal>();
    bus.Declare<ReviveSignal>();
    container.Bind<InputFilterController>()
        .FromGetter<MoveScreenController>([](MoveScreenController& screen) -> InputFilterController& {
            return FromMoveScreen<InputFilterController>(screen);
        })
        .AsCached();
    bus.Declare<CurrencyAwardedSignal>().OptionalSubscriber();
}

// The player data must know its store before it is created, so that it loads the saved values.
void DefaultInstaller::BindDataModel(engine::Container& container) {
    container.Bind<DataModel>()
        .FromMethod([](engine::Injector& in) -> DataModel& {
            // On an inactive object the new component's start-up callbacks are held back until
            // Activate. The store must therefore be set between AddComponent and Activate;
            // activating earlier would start the model without it.
            engine::GameObject& object = in.GetContainer().CreateInactiveObject("DataModel", {});
            DataModel& model = object.AddComponent<DataModel>();
            model.SetPreferences(in.Resolve<engine::PreferencesStore>());
            engine::Container::Activate(object);
            return model;
        })
        .AsSingle()
        .NonLazy();
}

void DefaultInstaller::Register(engine::TypeRegistry& types) {
    types.Component<DefaultInstaller>("DefaultInstaller");
}

}  // namespace game
