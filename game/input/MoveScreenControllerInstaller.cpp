/*
 * Builds the joystick for the move screen and makes its parts available to the container.
 * InstallBindings only registers factories: the DynamicJoystick factory runs InstantiateJoystick,
 * which picks one of two templates, and the other factories resolve DynamicJoystick and read
 * components off the object it sits on. Inject has to come before the first of these resolves,
 * because the choice of template depends on the controller it stores. An unset template, a missing
 * parent or a missing part ends in a ResolveError that names the object concerned.
 */
#include "game/input/MoveScreenControllerInstaller.h"

#include <string>

#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/di/ResolveError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/input/AbstractJoystickView.h"
#include "game/input/DynamicJoystick.h"
#include "game/input/DynamicJoystickController.h"
#include "game/input/IJoystickController.h"
#include "game/input/InputFilterController.h"
#include "game/publisher/AbTestController.h"

namespace game {

namespace {

// A part the joystick template must carry on its root; a template without it is a content error.
template <typename T>
T& PartOf(engine::GameObject& joystick, const char* what) {
    // T may be a base class: asking for AbstractJoystickView accepts whichever view the template
    // carries. The reference points into the joystick object, so it is good only as long as that
    // object lives.
    if (T* part = joystick.GetComponent<T>()) return *part;
    throw engine::ResolveError("The joystick template '" + joystick.Name() + "' has no " + what +
                               " on its root");
}

}  // namespace

void MoveScreenControllerInstaller::Inject(engine::Injector& in) {
    // Optional: without an AbTestController the pointer stays null and InstantiateJoystick falls
    // back to newJoystick.
    abTestController = in.TryResolve<AbTestController>();
}

engine::GameObject& MoveScreenControllerInstaller::InstantiateJoystick(engine::Container& container) {
    const bool old = abTestController && abTestController->AbTestData().OldControls();
    const engine::Prefab& prefab = old ? oldJoystick : newJoystick;
    // Picked by the same flag as the prefab, so the error names the field that was left empty.
    const std::string field = old ? "oldJoystick" : "newJoystick";
    if (!prefab) {
        throw engine::ResolveError("MoveScreenControllerInstaller on '" + gameObject().Name() + "': '" +
                                   field + "' is not set");
    }
    engine::Transform& screen = transform();
    // The order of the tests matters: GetChild(0) is asked for its children only once a first
    // child is known to exist.
    if (screen.ChildCount() == 0 || screen.GetChild(0).ChildCount() == 0) {
        throw engine::ResolveError(
            "MoveScreenControllerInstaller on '" + gameObject().Name() +
            "': the joystick goes under the screen's first grandchild, and there is none");
    }
    engine::InstantiateOptions options;
    options.parent = &screen.GetChild(0).GetChild(0);
    return container.InstantiatePrefab(prefab, options);
}

void MoveScreenControllerInstaller::InstallBindings(engine::Container& container) {
    // The joystick has to appear even if nobody asks for it, hence NonLazy. It also has to be
    // single: every binding below goes through this one, and a second run of the factory would put
    // another joystick on the screen.
    container.Bind<DynamicJoystick>()
        .FromMethod([this](engine::Injector& in) -> DynamicJoystick& {
            return PartOf<DynamicJoystick>(InstantiateJoystick(in.GetContainer()), "DynamicJoystick");
        })
        .AsSingle()
        .NonLazy();
    auto joystickObject = [](engine::Injector& in) -> engine::GameObject& {
        return in.Resolve<DynamicJoystick>().gameObject();
    };
    container.Bind<AbstractJoystickView>()
        .FromMethod([joystickObject](engine::Injector& in) -> AbstractJoystickView& {
            return PartOf<AbstractJoystickView>(joystickObject(in), "joystick view");
        })
        .AsSingle();
    // Bound as the interface but looked up as DynamicJoystickController, so a template with some
    // other IJoystickController on its root is refused.
    container.Bind<IJoystickController>()
        .FromMethod([joystickObject](engine::Injector& in) -> IJoystickController& {
            return PartOf<DynamicJoystickController>(joystickObject(in), "DynamicJoystickController");
        })
        .AsSingle();
    container.Bind<InputFilterController>()
        .FromMethod([joystickObject](engine::Injector& in) -> InputFilterController& {
            return PartOf<InputFilterController>(joystickObject(in), "InputFilterController");
        })
        .AsSingle();
    container.Bind<engine::CanvasGroup>()
        .FromMethod([joystickObject](engine::Injector& in) -> engine::CanvasGroup& {
            return PartOf<engine::CanvasGroup>(joystickObject(in), "CanvasGroup");
        })
        .AsSingle();
    // The rectangle is that of the joystick's first child, not of its root, so the order of the
    // template's children matters. The id keeps it apart from other RectTransform bindings.
    container.Bind<engine::RectTransform>()
        .WithId(kJoystickId)
        .FromMethod([joystickObject](engine::Injector& in) -> engine::RectTransform& {
            engine::GameObject& joystick = joystickObject(in);
            if (joystick.transform().ChildCount() == 0)
                throw engine::ResolveError("The joystick template '" + joystick.Name() +
                                           "' has no graphic child");
            return PartOf<engine::RectTransform>(joystick.transform().GetChild(0).gameObject(),
                                                 "RectTransform");
        })
        .AsSingle();
}

void MoveScreenControllerInstaller::Register(engine::TypeRegistry& types) {
    // InstantiateJoystick repeats these field names in its error text, so rename them together.
    types.Component<MoveScreenControllerInstaller>("MoveScreenControllerInstaller")
        .Field("newJoystick", &MoveScreenControllerInstaller::newJoystick)
        .Field("oldJoystick", &MoveScreenControllerInstaller::oldJoystick);
}

}  // namespace game
