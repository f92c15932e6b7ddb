#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

struct Settings;

// A gun's trigger discipline: how soon it may fire again and what a shot along a ray would hit.
// The enemy's shoot state decides when to fire; the gun only answers whether it can. A shot puts
// the gun half a second behind its interval, so with an interval of 1 the next shot comes 1.5 s
// later.
class AbstractWeaponController : public engine::Component, public engine::Injectable {
  public:
    // What a shot along `ray` would meet: the collider (none when nothing is in range) and the
    // point hit, or a far point on the ray.
    struct Hit {
        engine::Collider* collider = nullptr;
        engine::Ray ray;
        engine::vec3 point{0.f};
    };

    // Seconds a shot adds on top of the interval before the next one.
    static constexpr float ReloadDelay = 0.5f;
    // How far along the ray a miss reports its point.
    static constexpr float MissDistance = 100.f;

    // Authored: the muzzle, where bullets appear and aim rays start.
    engine::Ref<engine::Transform> bulletPosition;
    // Authored: seconds between shots (plus ReloadDelay).
    float shootInterval = 1.f;
    // Authored: the muzzle flash.
    engine::Ref<engine::ParticleSystem> muzzleParticles;

    engine::Transform& BulletPosition() const;
    void SetBulletPosition(engine::Transform* muzzle) { bulletPosition = muzzle; }
    float ReloadTime() const { return reloadTime; }
    bool IsReloaded() const { return isReloaded; }

    bool CanShoot() const { return shootInterval <= reloadTime; }
    // Casts along `ray` (sight distance, shoot layers, trigger volumes ignored); true on a hit.
    bool TryGetHit(const engine::Ray& ray, Hit& hit) const;
    // Shoots at `hit` and starts the reload.
    void Fire(const Hit& hit);

    void Inject(engine::Injector& injector) override;
    void OnCreate() override;
    void Update() override;

  protected:
    // Raised once each time the gun becomes ready again.
    virtual void OnReloaded() {}
    virtual void OnFire(const Hit& hit);

    const Settings& GetSettings() const { return *settings; }
    void PlayMuzzleFlash();

  private:
    const Settings* settings = nullptr;
    float reloadTime = 0.f;
    bool isReloaded = true;
};

}  // namespace game
