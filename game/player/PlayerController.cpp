/*
 * Takes a character from its animated body to a ragdoll and recolours it at death. Injection
 * supplies the main body, capsule and settings; Start then attaches the weapon, gathers limbs and
 * body renderers from the model and selects the animated body. The ragdoll switch, the hit
 * impulses and the nearest-limb search work on the limb list built there, so they rely on Start
 * having run. Death combines the ragdoll, two colour tweens on a private material copy and the
 * throwing of the weapon.
 */
#include "game/player/PlayerController.h"

#include <limits>

#include "engine/animation/Animator.h"
#include "engine/async/Tween.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "game/player/ColliderController.h"
#include "game/shared/Settings.h"
#include "game/weapons/AttributeWeaponController.h"

namespace game {

namespace {

// Depth-first, in child order: the order of the model's bones.
void CollectLimbColliders(engine::Transform& bone, std::vector<engine::Collider*>& out) {
    for (engine::Collider* collider : bone.gameObject().GetComponents<engine::Collider>()) {
        // Triggers are left out, so a trigger volume on a bone does not become a ragdoll limb.
        if (!collider->IsTrigger()) out.push_back(collider);
    }
    for (int i = 0; i < bone.ChildCount(); ++i) CollectLimbColliders(bone.GetChild(i), out);
}

// Zero for a point inside the box, because clamping leaves it unchanged. For a box from (0, 0, 0)
// to (1, 1, 1) and the point (3, 0.5, 0.5), the closest point is (1, 0.5, 0.5) and the result is
// 4. The square ranks limbs as well as the distance would, without a root.
float SquaredDistanceToBox(const engine::Bounds& box, const engine::vec3& point) {
    const engine::vec3 closest = glm::clamp(point, box.min, box.max);
    const engine::vec3 d = point - closest;
    return glm::dot(d, d);
}

}  // namespace

void PlayerController::Inject(engine::Injector& injector) {
    // The animator is optional and may stay null, which ToggleRagdollEnabled checks for; the other
    // pointers are used unchecked there, so injection has to come before Start.
    animator = injector.TryResolve<engine::Animator>();
    rigidbody = &injector.Resolve<engine::Rigidbody>();
    settings = &injector.Resolve<game::Settings>();
    diContainer = &injector.GetContainer();
    colliderController = &injector.Resolve<game::ColliderController>();
}

void PlayerController::Start() {
    CreateAttributeWeapon();
    // Must precede the toggle, which walks bodyParts: with the list still empty, the limbs would
    // keep their authored physics flags.
    CollectBody();
    ToggleRagdollEnabled(false);
}

void PlayerController::CreateAttributeWeapon() {
    if (!attributeWeaponControllerPrefab) return;
    engine::Transform* container = weaponAttributeContainer ? weaponAttributeContainer.Get() : &transform();
    engine::InstantiateOptions options;
    options.parent = container;
    engine::GameObject& weapon = diContainer->InstantiatePrefab(attributeWeaponControllerPrefab, options);
    attributeWeaponController = weapon.GetComponentInChildren<game::AttributeWeaponController>(true);
    // The weapon takes over the layer of its attachment point, children included, whatever layer
    // the prefab was authored with.
    engine::SceneObjects::SetLayerRecursive(weapon, container->gameObject().Layer());
}

void PlayerController::CollectBody() {
    engine::Transform& model = visuals ? *visuals : transform();
    bodyRenderers.clear();
    const auto renderers = model.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true);
    sharedMaterial = renderers.empty() ? nullptr : renderers.front()->SharedMaterial();
    for (engine::MeshRenderer* renderer : renderers) {
        // Matching is by the identity of the material, so parts of the model with another material
        // keep their look at death. If the first renderer has no material, the list stays empty.
        if (sharedMaterial && renderer->SharedMaterial() == sharedMaterial)
            bodyRenderers.emplace_back(renderer);
    }
    std::vector<engine::Collider*> colliders;
    CollectLimbColliders(model, colliders);
    bodyParts.clear();
    for (engine::Collider* collider : colliders) {
        engine::Rigidbody* body = collider->AttachedRigidbody();
        // The main body must not count as a limb: ToggleRagdollEnabled gives limbs the opposite
        // flags, so switching the ragdoll off would make the living character's body kinematic.
        if (!body || body == rigidbody) continue;
        bodyParts.push_back(BodyPartModel{body, collider});
    }
}

// Main body and limbs get opposite flags, so physics drives one or the other. The animator goes
// off with the ragdoll because it would otherwise keep posing the simulated limbs.
void PlayerController::ToggleRagdollEnabled(bool enabled) {
    rigidbody->SetDetectCollisions(!enabled);
    rigidbody->SetIsKinematic(enabled);
    if (animator) animator->SetEnabled(!enabled);
    colliderController->gameObject().SetActive(!enabled);
    for (const BodyPartModel& part : bodyParts) {
        part.Rigidbody->SetIsKinematic(!enabled);
        part.Rigidbody->SetDetectCollisions(enabled);
    }
}

// Changes just the main body and leaves limbs, animator and capsule as they are. True means frozen
// and without collisions, hence the negated second flag.
void PlayerController::ToggleKinematicAndDetections(bool enabled) {
    rigidbody->SetIsKinematic(enabled);
    rigidbody->SetDetectCollisions(!enabled);
}

void PlayerController::OnHit(const engine::vec3&, const engine::vec3&, float) {}

void PlayerController::EnableRagdollAndDoImpact(const engine::vec3& worldHitPoint,
                                                const engine::vec3& direction, float bodyForce,
                                                float limbForce) {
    // Comes before the impulses because a kinematic body does not react to forces.
    ToggleRagdollEnabled(true);
    const engine::vec3 d = engine::SafeNormalize(direction);
    for (const BodyPartModel& part : bodyParts)
        part.Rigidbody->AddForce(d * bodyForce, engine::ForceMode::Impulse);
    // This adds to the general push: with bodyForce 2 and limbForce 5 the struck limb receives 7
    // along the direction, the others 2.
    if (engine::Rigidbody* limb = StruckBody(worldHitPoint))
        limb->AddForce(d * limbForce, engine::ForceMode::Impulse);
}

engine::Rigidbody* PlayerController::StruckBody(const engine::vec3& worldHitPoint) const {
    if (bodyParts.empty()) {
        engine::Collider* own = colliderController->CapsuleCollider();
        engine::Rigidbody* body = own ? own->AttachedRigidbody() : nullptr;
        return body ? body : rigidbody;
    }
    const BodyPartModel* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const BodyPartModel& part : bodyParts) {
        const float distance = SquaredDistanceToBox(part.collider->WorldBounds(), worldHitPoint);
        // On a tie the earlier limb in bone order wins, for instance when the point lies inside
        // two overlapping boxes and both distances are 0.
        if (distance >= best) continue;
        best = distance;
        nearest = &part;
    }
    return nearest ? nearest->Rigidbody : nullptr;
}

void PlayerController::Die() {
    if (isDead) return;
    ToggleRagdollEnabled(true);
    InstantiatedMaterial();
    // The tweens hold the copy weakly so that they do not keep it alive. Once it is gone, the
    // getters return a plain zero colour and the setters do nothing.
    std::weak_ptr<engine::Material> copy = instantiatedMaterial;
    const float duration = settings->playerDieRecolorDuration;
    engine::Tween::To([copy] { return copy.expired() ? engine::Color(0.f) : copy.lock()->MainColor(); },
                      [copy](engine::Color c) {
                          if (auto m = copy.lock()) m->SetMainColor(c);
                      },
                      settings->enemyDeadColor, duration)
        .SetTarget(*this);
    engine::Tween::To(
        [copy] {
            return copy.expired() ? engine::Color(0.f)
                                  : copy.lock()->GetColor(engine::Material::kEmissionColor);
        },
        [copy](engine::Color c) {
            if (auto m = copy.lock()) m->SetColor(engine::Material::kEmissionColor, c);
        },
        engine::Color(0.f, 0.f, 0.f, 1.f), duration)
        .SetTarget(*this);
    ThrowWeaponAway();
    // Set last, so IsDead() still answers false while the weapon is being thrown.
    isDead = true;
}

void PlayerController::ThrowWeaponAway() {
    if (attributeWeaponController) attributeWeaponController->ThrowUp();
}

engine::Material& PlayerController::InstantiatedMaterial() {
    if (!instantiatedMaterial) {
        // Without a shared material a default one is made, so callers still get a valid reference;
        // bodyRenderers is empty in that case and nothing displays it.
        instantiatedMaterial = sharedMaterial ? std::make_shared<engine::Material>(*sharedMaterial)
                                              : std::make_shared<engine::Material>();
        for (const auto& renderer : bodyRenderers) {
            if (renderer) renderer->SetSharedMaterial(instantiatedMaterial);
        }
    }
    return *instantiatedMaterial;
}

// After this, the next call to InstantiatedMaterial makes a fresh copy from the shared material,
// so earlier recolouring is not carried over.
void PlayerController::RestoreSharedMaterial() {
    for (const auto& renderer : bodyRenderers) {
        if (renderer) renderer->SetSharedMaterial(sharedMaterial);
    }
    instantiatedMaterial.reset();
}

PlayerController* PlayerController::GetFromCollider(const engine::Collider* collider) {
    if (!collider) return nullptr;
    engine::Rigidbody* body = collider->AttachedRigidbody();
    if (!body) return nullptr;
    return body->gameObject().GetComponentInParent<PlayerController>();
}

void PlayerController::OnDestroy() {
    instantiatedMaterial.reset();
}

}  // namespace game
