#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Container;
class GameObject;
class Injector;
class ObjectPool;
class Prefab;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

struct Settings;

// One visible bullet: it flies straight along its forward axis on scaled time (slow motion slows
// it), knocks down the first character its path crosses and ends there, and otherwise ends after
// `bulletMaxDistanceBeforeDestruct` of travel. Wherever it ends it leaves one impact effect.
class BulletController : public engine::Component, public engine::Injectable {
  public:
    static void Register(engine::TypeRegistry& types);

    // Hands out bullets of the settings' bullet template, and the impact effects they leave, from
    // pools of injected copies in the container's scene: a level fills them as its guns are set
    // up, so shooting builds and destroys nothing.
    class Factory {
      public:
        Factory();
        ~Factory();
        Factory(const Factory&) = delete;
        Factory& operator=(const Factory&) = delete;

        BulletController& Create(const engine::vec3& position, const engine::vec3& direction);
        // Leaves one impact effect at `position` (none when the settings name no effect).
        void SpawnImpact(const engine::vec3& position);
        // Makes room for one more gun that can fire every `shotInterval` seconds: as many bullets and
        // impacts as it can have out at once.
        void PrepareGun(float shotInterval);
        void Inject(engine::Injector& injector);

      private:
        engine::ObjectPool& Pool(std::unique_ptr<engine::ObjectPool>& pool, const engine::Prefab& prefab,
                                 const char* what);
        engine::ObjectPool& Bullets();
        engine::ObjectPool& Impacts();

        engine::Container* container = nullptr;
        const Settings* settings = nullptr;
        std::unique_ptr<engine::ObjectPool> bullets;
        std::unique_ptr<engine::ObjectPool> impacts;
    };

    // Authored: the point of the bullet whose path is tested for hits (the bullet itself when unset).
    engine::Ref<engine::Transform> raycastPoint;

    float DistanceTravelled() const { return distanceTravelled; }
    engine::Transform& RaycastPoint() const;
    bool IsDestructed() const { return isDestructed; }
    // Counts the bullet's flights (a pooled bullet flies again and again); with IsFlying it tells
    // whether the bullet a gun fired is still the one in the air.
    uint32_t Flight() const { return flight; }
    bool IsFlying() const { return IsActiveAndEnabled() && !isDestructed; }

    // Once only: leaves the impact effect and hands the bullet back to its pool.
    void Destruct();

    void Inject(engine::Injector& injector) override;
    // A flight starts from where the bullet was put.
    void OnEnable() override;
    void Update() override;

  private:
    // The first character along the segment from the last frame's point to this one's takes the
    // bullet; true when one did.
    bool HitFirstCharacter(const engine::vec3& from, const engine::vec3& to);

    float distanceTravelled = 0.f;
    const Settings* settings = nullptr;
    Factory* factory = nullptr;
    uint32_t flight = 0;
    engine::vec3 lastPosition{0.f};
    bool isDestructed = false;
};

}  // namespace game
