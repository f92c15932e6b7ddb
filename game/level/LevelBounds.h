#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class BoxCollider;
class TypeRegistry;
}  // namespace engine

namespace game {

// Turns a box into invisible walls around a play area: four side walls, and optionally a floor and
// a ceiling. The box itself (a trigger) only marks the area.
class LevelBounds : public engine::Component {
  public:
    static void Register(engine::TypeRegistry& types);

    // Authored.
    bool generateOnStart = true;
    // Gap between the box and the side walls.
    float offset = 0.f;
    float thickness = 0.f;
    bool makeFloor = false;
    bool makeCeil = false;

    // The box in world space: centred at the object's position plus the collider's centre, with the
    // collider's size (rotation and scale are not applied).
    engine::Bounds GetBounds() const;
    void SetBounds(const engine::Bounds& bounds);
    engine::BoxCollider& BoundsCollider() const;
    // A point drawn uniformly inside the box around the object's position.
    engine::vec3 RandomPosition() const;
    engine::BoxCollider* Floor() const;

    void Generate();

    void OnCreate() override;
    void Start() override;

  private:
    engine::BoxCollider& MakeWall(const engine::vec3& size, const engine::vec3& offsetToCenter,
                                  const char* name);

    engine::Ref<engine::BoxCollider> floor;
    mutable engine::Ref<engine::BoxCollider> boundsCollider;
};

}  // namespace game
