/*
 * Adds an aim laser, pooled bullets and a toss on death to the base gun's timing. Inject finds the
 * body, the bullet factory and the renderers, and must run before OnCreate, which needs the body
 * and the settings. SetLineType fades the beam between colours and decides whether the pointer may
 * show, OnFire takes a bullet from the factory and remembers its flight, and ThrowUp ends the
 * laser. Two flags gate the laser: laserPointerEnabled follows the line type, while laserEnabled
 * stays true until ThrowUp clears it.
 */
#include "game/weapons/AttributeWeaponController.h"

#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ParticleSystems.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/shared/Settings.h"

namespace game {

void AttributeWeaponController::Inject(engine::Injector& in) {
    AbstractWeaponController::Inject(in);
    rigidbody = GetComponent<engine::Rigidbody>();
    if (!rigidbody) throw std::logic_error("the weapon '" + gameObject().Name() + "' has no Rigidbody");
    bulletControllerFactory = &in.Resolve<BulletController::Factory>();
    // Room is made for one shot per full reload, for example one in 1 + 0.5 = 1.5 seconds, so
    // shootInterval must hold its authored value by now.
    bulletControllerFactory->PrepareGun(shootInterval + ReloadDelay);
    meshRenderers.clear();
    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        meshRenderers.emplace_back(renderer);
}

void AttributeWeaponController::OnCreate() {
    AbstractWeaponController::OnCreate();
    // The gun rides in the enemy's hand until it is thrown away.
    rigidbody->SetIsKinematic(true);
    rigidbody->SetDetectCollisions(false);
    // lineType starts as Active, so this is a real change: it gets past the early return in
    // SetLineType, fades the beam to the inactive colour and stops the pointer.
    SetLineType(LineTypes::Inactive);
}

BulletController* AttributeWeaponController::LastBullet() const {
    BulletController* bullet = lastBullet.Get();
    // A pooled bullet may already be flying again for another gun. If ours was flight 3 and the
    // bullet is now on flight 4, the counts differ and the result is nullptr.
    return bullet && bullet->IsFlying() && bullet->Flight() == lastBulletFlight ? bullet : nullptr;
}

engine::LineRenderer* AttributeWeaponController::Laser() const {
    return laser.Get();
}

engine::LineRenderer* AttributeWeaponController::LaserGlow() const {
    return laserGlow.Get();
}

engine::ParticleSystem* AttributeWeaponController::LaserPointer() const {
    return laserPointer.Get();
}

engine::Color AttributeWeaponController::LineColor(const Settings& settings, LineTypes lineType) {
    switch (lineType) {
        case LineTypes::Active:
            return settings.lineActiveColor;
        case LineTypes::Searching:
            return settings.lineSearchingColor;
        case LineTypes::Inactive:
            return settings.lineInactiveColor;
    }
    // Reached only by a value outside the enum, such as a bad cast; a type added to the enum needs
    // its own case above.
    throw std::out_of_range("unknown laser line type " + std::to_string(static_cast<int>(lineType)));
}

void AttributeWeaponController::SetLineType(LineTypes newLineType) {
    if (newLineType == lineType) return;
    const engine::Color from = LineColor(GetSettings(), lineType);
    const engine::Color to = LineColor(GetSettings(), newLineType);
    TweenLineColor(from, to);
    // Set before the toggle, which combines its argument with this flag.
    laserPointerEnabled = newLineType == LineTypes::Active;
    ToggleLaserPointerEnabled(laserPointerEnabled);
    lineType = newLineType;
}

void AttributeWeaponController::TweenLineColor(const engine::Color& from, const engine::Color& to) {
    engine::LineRenderer* beam = Laser();
    if (!beam) return;
    // A fade still running on this beam would keep writing its own colours against the new one.
    engine::Tween::KillAll(*beam);
    engine::Ref<engine::LineRenderer> target(beam);
    engine::Ref<engine::LineRenderer> glow = laserGlow;
    engine::Tween::FromTo([target] { return target->startColor; },
                          [target, glow](const engine::Color& color) {
                              target->SetColors(color, color);
                              if (!glow) return;
                              // A beam opacity of 0.5 gives the glow 0.5 * 0.4 = 0.2.
                              const engine::Color faint{color.r, color.g, color.b, color.a * kGlowAlpha};
                              glow->SetColors(faint, faint);
                          },
                          from, to, LineColorDuration)
        .SetTarget(*beam);
}

void AttributeWeaponController::ToggleLaserEnabled(bool enable) {
    if (engine::LineRenderer* beam = Laser()) beam->gameObject().SetActive(enable && laserEnabled);
    ToggleLaserPointerEnabled(enable && laserEnabled);
}

void AttributeWeaponController::ToggleLaserPointerEnabled(bool enable) {
    engine::ParticleSystem* pointer = LaserPointer();
    if (!pointer) return;
    engine::ParticleSystems::ToggleEmissionRecursive(*pointer, enable && laserPointerEnabled && laserEnabled);
}

// The bullet follows the ray's direction and looks for its own target, so the collider and the
// point in `hit` are not used here.
void AttributeWeaponController::OnFire(const Hit& hit) {
    PlayMuzzleFlash();
    BulletController& bullet =
        bulletControllerFactory->Create(BulletPosition().Position(), hit.ray.direction);
    lastBullet = &bullet;
    lastBulletFlight = bullet.Flight();
}

void AttributeWeaponController::ThrowUp() {
    transform().SetParent(nullptr, true);
    // Forces do not move a kinematic body, so this has to come before AddForce and AddTorque.
    rigidbody->SetIsKinematic(false);
    rigidbody->SetDetectCollisions(true);
    rigidbody->AddForce(engine::Vec3::Up * GetSettings().throwWeaponOnDeathForce, engine::ForceMode::Force);
    rigidbody->AddTorque(engine::Random::OnUnitSphere(), engine::ForceMode::Force);
    // Nothing in this class sets the flag again, so a later ToggleLaserEnabled(true) cannot bring
    // back the beam or the pointer.
    laserEnabled = false;
    ToggleLaserEnabled(false);
    Recolor();
}

void AttributeWeaponController::Recolor() {
    if (meshRenderers.empty() || !meshRenderers.front()) return;
    engine::MeshRenderer& first = *meshRenderers.front();
    engine::Material& material = first.GetMaterial();
    material.SetMainTexture(nullptr);
    material.SetMainColor(GetSettings().gunRecolorStart);
    // With one material on all the gun's renderers, a single tween greys the whole gun. The
    // tween's lambdas hold the shared_ptr, which keeps the material alive for as long as they
    // exist.
    const std::shared_ptr<engine::Material> shared = first.SharedMaterial();
    for (const auto& renderer : meshRenderers) {
        if (renderer && renderer.Get() != &first) renderer->SetSharedMaterial(shared);
    }
    engine::Tween::To([shared] { return shared->MainColor(); },
                      [shared](const engine::Color& color) { shared->SetMainColor(color); },
                      GetSettings().gunRecolorEnd, GetSettings().playerDieRecolorDuration)
        .SetTarget(first);
}

void AttributeWeaponController::Register(engine::TypeRegistry& types) {
    using Weapon = AttributeWeaponController;
    // The first three fields are declared in the base class, so their member pointers have the
    // base's type; naming the field type lets them convert to members of Weapon.
    types.Component<Weapon>("AttributeWeaponController")
        .Field<engine::Ref<engine::Transform>>("bulletPosition", &Weapon::bulletPosition)
        .Field<float>("shootInterval", &Weapon::shootInterval)
        .Field<engine::Ref<engine::ParticleSystem>>("muzzleParticles", &Weapon::muzzleParticles)
        .Field("laser", &Weapon::laser)
        .Field("laserGlow", &Weapon::laserGlow)
        .Field("laserPointer", &Weapon::laserPointer);
}

}  // namespace game
