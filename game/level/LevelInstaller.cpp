#include "game/level/LevelInstaller.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/di/TypeNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "game/interactables/BonusController.h"
#include "game/interactables/BonusSequenceView.h"
#include "game/interactables/FinishController.h"
#include "game/interactables/GemController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/shared/ComputerDieSignal.h"
#include "game/shared/LevelResetSignal.h"
#include "game/shared/LevelStartSignal.h"
#include "game/weapons/BulletController.h"
#include "game/worlds/ApplyWorldSignal.h"
#include "game/worlds/WorldStylingController.h"

namespace game {

namespace {

// The level's own object of type T (the one in the level's scene, active or not). Inside a level,
// "the level", "the player" and "the finish gate" mean this level's, even while another level is
// the current one (as during a continue).
template <typename T>
void BindFromLevelScene(engine::Container& container) {
    container.Bind<T>()
        .FromMethod([](engine::Injector& in) -> T& {
            if (engine::Scene* scene = in.GetContainer().GetScene()) {
                for (engine::GameObject* root : scene->RootObjects()) {
                    if (T* found = root->GetComponentInChildren<T>(true)) return *found;
                }
            }
            throw engine::ResolveError("Cannot resolve " + engine::TypeNames::Of<T>() + " for " +
                                       in.Requester() + ": the level scene has none");
        })
        .AsCached();
}

}  // namespace

void LevelInstaller::InstallBindings(engine::Container& container) {
    engine::SignalBus& bus = engine::SignalBusInstaller::Install(container);
    bus.Declare<ApplyWorldSignal>().OptionalSubscriber();
    container.Bind<BonusSequenceView>().FromNewComponentOnNewGameObject().AsSingle();
    container.Bind<BonusController>().FromNewComponentOnNewGameObject().AsSingle();
    // Gems and bullets made during play belong to this level (its scene, its runtime root).
    container.Bind<GemController::Factory>().AsSingle();
    container.Bind<WorldStylingController>().FromNewComponentOnNewGameObject().AsSingle();
    container.Bind<BulletController::Factory>().AsSingle();
    bus.Declare<LevelStartSignal>().OptionalSubscriber();
    bus.Declare<LevelResetSignal>().OptionalSubscriber();
    bus.Declare<ComputerDieSignal>();
    BindFromLevelScene<LevelController>(container);
    BindFromLevelScene<HumanPlayerController>(container);
    BindFromLevelScene<FinishController>(container);
}

void LevelInstaller::Register(engine::TypeRegistry& types) {
    types.Component<LevelInstaller>("LevelInstaller");
}

}  // namespace game
