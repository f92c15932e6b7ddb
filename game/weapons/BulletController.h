#pragma once

#include "engine/core/Math.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Container;
class Injector;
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

    // Makes bullets from the settings' bullet template through the container, so they are
    // injected and land in the container's scene.
    class Factory {
      public:
        BulletController& Create(const engine::vec3& position, const engine::vec3& direction);
        void Inject(engine::Injector& injector);

      private:
        engine::Container* container = nullptr;
        const Settings* settings = nullptr;
    };

    // Authored: the point of the bullet whose path is tested for hits (the bullet itself when unset).
    engine::Ref<engine::Transform> raycastPoint;

    float DistanceTravelled() const { return distanceTravelled; }
    engine::Transform& RaycastPoint() const;
    bool IsDestructed() const { return isDestructed; }

    // Once only: leaves the impact effect and removes the bullet at the end of the frame.
    void Destruct();

    void Inject(engine::Injector& injector) override;
    void OnCreate() override;
    void Update() override;

  private:
    // The first character along the segment from the last frame's point to this one's takes the
    // bullet; true when one did.
    bool HitFirstCharacter(const engine::vec3& from, const engine::vec3& to);
    void SpawnImpact() const;

    float distanceTravelled = 0.f;
    const Settings* settings = nullptr;
    engine::vec3 lastPosition{0.f};
    bool isDestructed = false;
};

}  // namespace game
