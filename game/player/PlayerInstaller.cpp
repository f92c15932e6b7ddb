/*
 * Fills a character's container with the parts found on its own object tree, so that its states
 * and controllers can resolve them by type. The root object must carry the PlayerController and
 * the main body, and the capsule child its ColliderController; a missing one stops the
 * installation with an error. Animator and relay are bound when the model has them.
 */
#include "game/player/PlayerInstaller.h"

#include "engine/animation/Animator.h"
#include "engine/di/Container.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/player/ColliderController.h"
#include "game/player/PlayerAnimatorRelay.h"
#include "game/player/PlayerController.h"
#include "game/weapons/AttributeWeaponController.h"

namespace game {

namespace {

// The one T of the character's tree, or an error naming what the character prefab lacks.
template <typename T>
T& Required(engine::GameObject& root, T* found, std::string_view what) {
    // Fails while installing, with the character's name, instead of binding a null. A root named
    // Guard without a body gives "Character 'Guard' has no Rigidbody on its root object".
    if (!found) {
        throw engine::ResolveError("Character '" + root.Name() + "' has no " + std::string(what));
    }
    return *found;
}

}  // namespace

void PlayerInstaller::InstallBindings(engine::Container& container) {
    engine::GameObject& root = gameObject();
    PlayerController& player =
        Required(root, root.GetComponent<PlayerController>(), "PlayerController on its root object");
    container.Bind<PlayerController>().FromInstance(player);
    container.Bind<engine::Rigidbody>().FromInstance(
        Required(root, root.GetComponent<engine::Rigidbody>(), "Rigidbody on its root object"));
    container.Bind<ColliderController>().FromInstance(
        Required(root, root.GetComponentInChildren<ColliderController>(true),
                 "ColliderController on its capsule child"));
    // The same fallback to the root as in PlayerController::CollectBody, so both work on the same
    // model.
    engine::Transform& visuals = player.visuals ? *player.visuals : root.transform();
    container.Bind<engine::Transform>().WithId("Visuals").FromInstance(visuals);
    if (auto* animator = visuals.gameObject().GetComponentInChildren<engine::Animator>(true)) {
        container.Bind<engine::Animator>().FromInstance(*animator);
    }
    if (auto* relay = visuals.gameObject().GetComponentInChildren<PlayerAnimatorRelay>(true)) {
        container.Bind<PlayerAnimatorRelay>().FromInstance(*relay);
    }
    // The weapon is created in PlayerController::Start, so it is bound through a getter on the
    // character and not as an instance; the getter yields null while no weapon is attached.
    container.Bind<AttributeWeaponController>().FromGetter<PlayerController>(
        [](PlayerController& character) { return character.AttributeWeaponController(); });
}

}  // namespace game
