/*
 * Hangs one random prop of the current world under its own transform. Start applies the style the
 * controller holds at that time and then subscribes to the restyling signal, and OnDestroy ends
 * the subscription, whose callback captures this view.
 */
#include "game/worlds/PropView.h"

#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/scene/Collections.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/shared/WorldStylingModel.h"
#include "game/worlds/ApplyWorldSignal.h"
#include "game/worlds/WorldStylingController.h"

namespace game {

void PropView::Inject(engine::Injector& in) {
    worldStylingController = &in.Resolve<WorldStylingController>();
    container = &in.GetContainer();
    signalBus = &in.Resolve<engine::SignalBus>();
}

void PropView::Start() {
    Apply(worldStylingController->GetWorldStylingModel());
    subscription = signalBus->Subscribe<ApplyWorldSignal>([this](ApplyWorldSignal& signal) {
        if (signal.worldStylingModel) Apply(*signal.worldStylingModel);
    });
}

void PropView::OnDestroy() {
    if (subscription) signalBus->Unsubscribe(subscription);
    subscription = 0;
}

void PropView::Apply(const WorldStylingModel& model) {
    engine::Transform& anchor = transform();
    // The old prop is taken to be the first child, so the anchor should have no other children. It
    // is removed before the checks below, which leaves the anchor bare in a world without props.
    if (anchor.ChildCount() > 0)
        engine::Runtime::Current()->DestroyImmediate(anchor.GetChild(0).gameObject());
    if (model.propPrefabs.empty()) return;
    const engine::Prefab& prefab = engine::Collections::GetRandom(model.propPrefabs);
    if (!prefab) return;
    engine::InstantiateOptions options;
    options.parent = &anchor;
    engine::GameObject& prop = container->InstantiatePrefab(prefab, options);
    const engine::Transform& original = prefab.Root()->transform();
    prop.transform().SetLocalPosition(original.LocalPosition());
    const float degrees = static_cast<float>(engine::Random::Range(0, 360));
    // The random turn is multiplied on the left, so it is applied after the prefab's own rotation
    // and about the anchor's vertical; a prop authored with a tilt keeps that tilt.
    prop.transform().SetLocalRotation(engine::AngleAxis(degrees, engine::Vec3::Up) *
                                      original.LocalRotation());
}

void PropView::Register(engine::TypeRegistry& types) {
    types.Component<PropView>("PropView");
}

}  // namespace game
