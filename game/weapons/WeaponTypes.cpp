/*
 * Registers the gun, the bullet and the UI bullet by passing the one registry to each class's own
 * Register.
 */
#include "game/weapons/WeaponTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/weapons/AttributeWeaponController.h"
#include "game/weapons/BulletController.h"
#include "game/weapons/BulletView.h"

namespace game {

void RegisterWeaponTypes(engine::TypeRegistry& types) {
    AttributeWeaponController::Register(types);
    BulletController::Register(types);
    BulletView::Register(types);
}

}  // namespace game
