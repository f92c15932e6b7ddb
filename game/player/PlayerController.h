#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/player/BodyPartModel.h"

namespace engine {
class Animator;
class Collider;
class Container;
class GameObject;
class Material;
class MeshRenderer;
class Rigidbody;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

class AttributeWeaponController;
class ColliderController;
struct Settings;

// The body every character shares (the player and each enemy): one main rigid body that moves the
// living character, a capsule on a child object (ColliderController), and a visual model of
// primitive limbs that are also ragdoll bodies. It switches between the animated body and the
// ragdoll, throws the ragdoll around on a hit, recolours the body on a material copy at death (the
// shared material of the other characters stays untouched), attaches the character's weapon and
// maps any collider back to its character.
//
// Authored: the weapon template, the attachment point under which the weapon goes and the root of
// the visual model. Every limb collider below `visuals` that sits on a rigid body, in hierarchy
// order, is a body part; the model's renderers that carry its first renderer's material are the
// body renderers.
class PlayerController : public engine::Component, public engine::Injectable {
  public:
    // Authored: the weapon this character carries (may be empty).
    engine::Prefab attributeWeaponControllerPrefab;
    // Authored: the hand bone the weapon is attached to.
    engine::Ref<engine::Transform> weaponAttributeContainer;
    // Authored: the root of the visual model.
    engine::Ref<engine::Transform> visuals;

    // The authored fields, for the registration of each character type.
    template <typename T>
    static engine::TypeBuilder<T>& RegisterFields(engine::TypeBuilder<T>& type) {
        return type
            .Field("attributeWeaponControllerPrefab",
                   static_cast<engine::Prefab T::*>(&T::attributeWeaponControllerPrefab))
            .Field("weaponAttributeContainer",
                   static_cast<engine::Ref<engine::Transform> T::*>(&T::weaponAttributeContainer))
            .Field("visuals", static_cast<engine::Ref<engine::Transform> T::*>(&T::visuals));
    }

    bool IsDead() const { return isDead; }
    // The weapon attached at start, or nullptr.
    game::AttributeWeaponController* AttributeWeaponController() const { return attributeWeaponController; }
    // The ragdoll limbs, in bone order.
    const std::vector<BodyPartModel>& BodyParts() const { return bodyParts; }
    // The material the body renderers carry as authored.
    const std::shared_ptr<engine::Material>& SharedMaterial() const { return sharedMaterial; }
    // This character's own copy of the body material, or nullptr while none was made.
    engine::Material* InstantiatedMaterialIfAny() const { return instantiatedMaterial.get(); }

    // On: the limbs are simulated and collide, the main body is frozen and ignored, the animator and
    // the capsule are off. Off: the animator drives kinematic, non-colliding limbs and the capsule
    // carries the character.
    void ToggleRagdollEnabled(bool enabled);
    void ToggleKinematicAndDetections(bool enabled);

    // A hit by a bullet, a close-range shot, a thrown object or a melee attack. Nothing in the base.
    virtual void OnHit(const engine::vec3& worldHitPoint, const engine::vec3& direction,
                       float powerMultiplier);
    // Once: ragdoll, recolour to the dead colour, the weapon flies off.
    virtual void Die();

    // The character a collider belongs to: the first PlayerController on its attached rigid body's
    // object or above it; nullptr for none or for a collider without a body (level geometry).
    static PlayerController* GetFromCollider(const engine::Collider* collider);

    void Inject(engine::Injector& injector) override;
    void Start() override;
    void Update() override {}
    void OnDestroy() override;

  protected:
    virtual void CreateAttributeWeapon();

    void SetIsDead(bool value) { isDead = value; }
    engine::Animator* Animator() const { return animator; }
    engine::Rigidbody& Rigidbody() const { return *rigidbody; }
    const game::Settings& Settings() const { return *settings; }
    engine::Container& DiContainer() const { return *diContainer; }
    game::ColliderController& GetColliderController() const { return *colliderController; }
    // The copy of the body material, made and put on the body renderers on first use.
    engine::Material& InstantiatedMaterial();
    // Puts the shared material back on the body renderers and drops the copy.
    void RestoreSharedMaterial();

    // Ragdoll on; every limb gets direction × bodyForce, and the limb nearest to the hit point a
    // further direction × limbForce (the character's own collider when it has no limbs).
    void EnableRagdollAndDoImpact(const engine::vec3& worldHitPoint, const engine::vec3& direction,
                                  float bodyForce, float limbForce);

    std::vector<BodyPartModel> bodyParts;

  private:
    void CollectBody();
    engine::Rigidbody* StruckBody(const engine::vec3& worldHitPoint) const;
    void ThrowWeaponAway();

    bool isDead = false;
    game::AttributeWeaponController* attributeWeaponController = nullptr;
    engine::Animator* animator = nullptr;
    engine::Rigidbody* rigidbody = nullptr;
    const game::Settings* settings = nullptr;
    engine::Container* diContainer = nullptr;
    game::ColliderController* colliderController = nullptr;
    std::shared_ptr<engine::Material> sharedMaterial;
    std::vector<engine::Ref<engine::MeshRenderer>> bodyRenderers;
    std::shared_ptr<engine::Material> instantiatedMaterial;
};

}  // namespace game
