/*
 * Encloses a box-shaped play area with separate wall colliders built at run time. The box on the
 * object is turned into a trigger on creation; Start then builds the walls if asked to, sizing and
 * placing them from that box. Walls become children of this object and share its layer. The box
 * must therefore have its final size before generation, since walls already made do not follow
 * later changes to it.
 */
#include "game/level/LevelBounds.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

engine::BoxCollider& LevelBounds::BoundsCollider() const {
    // The collider is looked up on first use and kept, so callers need not wait for OnCreate; an
    // object without one throws here.
    if (!boundsCollider) boundsCollider = GetComponent<engine::BoxCollider>();
    if (!boundsCollider) throw std::logic_error("No BoxCollider found on LevelBounds object.");
    return *boundsCollider;
}

engine::BoxCollider* LevelBounds::Floor() const {
    return floor.Get();
}

engine::Bounds LevelBounds::GetBounds() const {
    const engine::BoxCollider& box = BoundsCollider();
    return engine::Bounds::FromCenterSize(transform().Position() + box.Center(), box.Size());
}

void LevelBounds::SetBounds(const engine::Bounds& bounds) {
    engine::BoxCollider& box = BoundsCollider();
    box.SetCenter(transform().InverseTransformPoint(bounds.Center()));
    box.SetSize(bounds.Size());
}

engine::vec3 LevelBounds::RandomPosition() const {
    const engine::vec3 extents = GetBounds().Extents();
    return transform().Position() + engine::vec3(engine::Random::Range(-extents.x, extents.x),
                                                 engine::Random::Range(-extents.y, extents.y),
                                                 engine::Random::Range(-extents.z, extents.z));
}

void LevelBounds::OnCreate() {
    BoundsCollider().SetIsTrigger(true);
}

void LevelBounds::Start() {
    if (generateOnStart) Generate();
}

void LevelBounds::Generate() {
    engine::Transform& self = transform();
    // Children already present take this object's layer too; the new walls get theirs in MakeWall.
    for (int i = 0; i < self.ChildCount(); ++i) self.GetChild(i).gameObject().SetLayer(gameObject().Layer());
    const engine::Bounds bounds = GetBounds();
    const engine::vec3 s = bounds.Size();
    const engine::vec3 e = bounds.Extents();
    const float t = thickness;
    const float o = offset;
    // Half the thickness is added because a wall is placed by its centre. With a depth of 10,
    // offset 0.5 and thickness 1, the centre lies 5 + 0.5 + 0.5 = 6 out, and the inner face at
    // 5.5.
    MakeWall({s.x, s.y, t}, engine::Vec3::Forward * (e.z + o + t / 2.f), "Wall");
    MakeWall({s.x, s.y, t}, engine::Vec3::Back * (e.z + o + t / 2.f), "Wall");
    MakeWall({t, s.y, s.z}, engine::Vec3::Left * (e.x + o + t / 2.f), "Wall");
    MakeWall({t, s.y, s.z}, engine::Vec3::Right * (e.x + o + t / 2.f), "Wall");
    // Floor and ceiling ignore the offset, so their inner faces touch the box.
    if (makeFloor) floor = &MakeWall({s.x, t, s.z}, engine::Vec3::Down * (e.y + t / 2.f), "Floor");
    if (makeCeil) MakeWall({s.x, t, s.z}, engine::Vec3::Up * (e.y + t / 2.f), "Wall");
}

engine::BoxCollider& LevelBounds::MakeWall(const engine::vec3& size, const engine::vec3& offsetToCenter,
                                           const char* name) {
    engine::GameObject& wall = gameObject().GetScene()->CreateGameObject(name);
    wall.transform().SetParent(&transform(), false);
    // The position is local to this object, so the collider's own centre has to be added.
    wall.transform().SetLocalPosition(BoundsCollider().Center() + offsetToCenter);
    wall.SetLayer(gameObject().Layer());
    auto& box = wall.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    return box;
}

void LevelBounds::Register(engine::TypeRegistry& types) {
    types.Component<LevelBounds>("LevelBounds")
        .Field("generateOnStart", &LevelBounds::generateOnStart)
        .Field("offset", &LevelBounds::offset)
        .Field("thickness", &LevelBounds::thickness)
        .Field("makeFloor", &LevelBounds::makeFloor)
        .Field("makeCeil", &LevelBounds::makeCeil);
}

}  // namespace game
