#include "game/weapons/WeaponTypes.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/weapons/AttributeWeaponController.h"
#include "game/weapons/BulletController.h"
#include "game/weapons/BulletView.h"

namespace game {

void RegisterWeaponTypes(engine::TypeRegistry& types) {
    using Weapon = AttributeWeaponController;
    types.Component<Weapon>("AttributeWeaponController")
        .Field<engine::Ref<engine::Transform>>("bulletPosition", &Weapon::bulletPosition)
        .Field<float>("shootInterval", &Weapon::shootInterval)
        .Field<engine::Ref<engine::ParticleSystem>>("muzzleParticles", &Weapon::muzzleParticles)
        .Field("laser", &Weapon::laser)
        .Field("laserGlow", &Weapon::laserGlow)
        .Field("laserPointer", &Weapon::laserPointer);
    types.Component<BulletController>("BulletController")
        .Field("raycastPoint", &BulletController::raycastPoint);
    types.Component<BulletView>("BulletView");
}

}  // namespace game
