/*
 * Carries a throwable from pick-up to burst. Entering the volume offers it to the player's throw
 * state; AttachTo() hangs it on a transform with physics off, TryDetach() makes it a loose body
 * again, and Throw() gives it speed and arms it. Only an armed object reacts to collisions: the
 * first one may hurt an enemy and then calls Destruct(), which turns the children of `visuals`
 * into shards and destroys the object. The flags isAttached, isThrown and isDestructed guard these
 * steps against running out of turn or twice.
 */
#include "game/interactables/ThrowableController.h"

#include "engine/physics/ColliderRelay.h"
#include "engine/scene/TypeRegistry.h"

#include <stdexcept>
#include <vector>

#include "engine/async/TransformTweens.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "game/economy/UpgradeController.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/helpers/PhysicsLayers.h"
#include "game/interactables/ShardView.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/shared/Settings.h"

namespace game {

void ThrowableController::Inject(engine::Injector& in) {
    TriggerPlayerController::Inject(in);
    levelController = &in.Resolve<LevelController>();
    // Optional, unlike the other two: without an upgrade controller the pointer stays null and
    // hits use a power of 1.
    upgradeController = in.TryResolve<UpgradeController>();
    settings = &in.Resolve<Settings>();
}

void ThrowableController::OnCreate() {
    TriggerPlayerController::OnCreate();
    rigidbody = GetComponent<engine::Rigidbody>();
    if (!rigidbody) {
        engine::Log::Error("ThrowableController", "the throwable '" + gameObject().Name() +
                                                      "' has no Rigidbody: it cannot be picked up");
    }
    if (!visuals) {
        engine::Log::Error("ThrowableController", "the throwable '" + gameObject().Name() +
                                                      "' has no 'visuals': it breaks without shards");
    }
}

engine::Rigidbody& ThrowableController::Rigidbody() const {
    if (!rigidbody) throw std::logic_error("the throwable '" + gameObject().Name() + "' has no Rigidbody");
    return *rigidbody;
}

void ThrowableController::OnEnter(HumanPlayerController& player) {
    // Without a body the object is never offered to the player, so AttachTo() is not reached this
    // way and Rigidbody() does not throw.
    if (rigidbody) player.TryStartThrowState(*this);
}

void ThrowableController::OnExit(HumanPlayerController&) {}

void ThrowableController::AttachTo(engine::Transform& parent) {
    engine::Rigidbody& body = Rigidbody();
    body.SetIsKinematic(true);
    body.SetDetectCollisions(false);
    // The world pose is kept on re-parenting, so the object does not jump; the two tweens then
    // bring its local position to zero and its local rotation to identity.
    transform().SetParent(&parent, true);
    // Tweens of an earlier pick-up may still be running and would pull on the same transform.
    KillTweens();
    tweens[0] = engine::TransformTweens::LocalMove(transform(), engine::Vec3::Zero, kAttachDuration);
    tweens[1] =
        engine::TransformTweens::LocalRotate(transform(), engine::quat(1.f, 0.f, 0.f, 0.f), kAttachDuration);
    engine::SceneObjects::SetLayerRecursive(
        gameObject(), engine::Layers::NameToLayer(PhysicsLayers::ThrowableIgnorePlayer));
    isAttached = true;
}

void ThrowableController::TryDetach() {
    if (!isAttached) return;
    isAttached = false;
    // An object released before the 0.2 s are over would otherwise still be drawn towards a local
    // pose that now belongs to a different parent.
    KillTweens();
    transform().SetParent(&levelController->RuntimeGeneratedRootTransform(), true);
    engine::Rigidbody& body = Rigidbody();
    body.SetIsKinematic(false);
    body.SetDetectCollisions(true);
    StartTask(BackToDefaultLayer());
}

// Long enough for a thrown object to leave its thrower behind; a later pick-up takes over.
engine::Task ThrowableController::BackToDefaultLayer() {
    co_await engine::WaitForSeconds{kIgnorePlayerAfterRelease};
    // Released at 10 s, picked up at 11 s and still held at 12 s: the wait ends here, and the
    // layer set by AttachTo() stays.
    if (isAttached) co_return;
    engine::SceneObjects::SetLayerRecursive(gameObject(), engine::Layers::NameToLayer("Default"));
}

void ThrowableController::KillTweens() {
    for (engine::Tween& tween : tweens) tween.Kill();
}

// Detach first: while the object is attached its collisions are off, so it could not hit anything.
void ThrowableController::Throw(const engine::vec3& velocity) {
    Rigidbody().SetVelocity(velocity);
    isThrown = true;
}

void ThrowableController::OnCollisionEnter(const engine::Collision& collision) {
    // Bumps before a throw are ignored, so a crate that is merely pushed or dropped does not
    // burst. The second test drops further contacts once the object has burst.
    if (!isThrown || isDestructed) return;
    // The cast gives null for walls, loose objects and the human player; these, like a dead enemy,
    // skip the hit but still make the object burst.
    auto* enemy =
        dynamic_cast<ComputerPlayerController*>(PlayerController::GetFromCollider(collision.collider));
    if (enemy && !enemy->IsDead()) {
        const engine::vec3 point =
            collision.contacts.empty() ? transform().Position() : collision.contacts.front().point;
        const float power = upgradeController ? upgradeController->CurrentPowerMultiplier() : 1.f;
        enemy->OnHit(point, Rigidbody().Velocity(), power);
    }
    Destruct();
}

void ThrowableController::Destruct() {
    if (isDestructed) return;
    isDestructed = true;
    isAttached = false;
    KillTweens();
    // Read before the pieces are broken off, so every shard starts with the same velocity, that of
    // the whole object; without a body they start at rest.
    const engine::vec3 velocity = rigidbody ? rigidbody->Velocity() : engine::vec3(0.f);
    if (visuals) {
        // The list is taken first: breaking a piece off changes the children.
        std::vector<engine::Transform*> pieces;
        for (int i = 0; i < visuals->ChildCount(); ++i) pieces.push_back(&visuals->GetChild(i));
        for (engine::Transform* piece : pieces) BreakOff(*piece, velocity);
    }
    if (materialCopy) {
        // The copy is shared by the shards only, so it goes with the last of them, at the latest
        // with the level's runtime objects.
        std::weak_ptr<engine::Material> copy = materialCopy;
        // The fade outlives this object, which is destroyed just below. It therefore captures only
        // the weak pointer, not `this`, is not stored in `tweens`, and is tied to the level's
        // runtime root. Once the last shard is gone the setter does nothing.
        engine::Tween::To([copy] { return copy.expired() ? engine::Color(0.f) : copy.lock()->MainColor(); },
                          [copy](engine::Color c) {
                              if (auto m = copy.lock()) m->SetMainColor(c);
                          },
                          settings->enemyDeadColor, kFadeDuration)
            .SetTarget(levelController->RuntimeGeneratedRootTransform());
    }
    engine::Runtime::Current()->Destroy(gameObject());
}

void ThrowableController::BreakOff(engine::Transform& piece, const engine::vec3& velocity) {
    engine::GameObject& shard = piece.gameObject();
    if (auto* renderer = shard.GetComponent<engine::MeshRenderer>()) {
        // The first piece that has a material provides the copy, and later pieces reuse it even if
        // their own differs. Copying keeps the fade off the original, which other objects may
        // share.
        if (!materialCopy && renderer->SharedMaterial())
            materialCopy = std::make_shared<engine::Material>(*renderer->SharedMaterial());
        if (materialCopy) {
            // Each slot gets the same copy: a renderer with three materials ends up with three
            // pointers to one material, so a single tween fades them all.
            renderer->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(
                renderer->SharedMaterials().size(), materialCopy));
        }
    }
    // The piece leaves the throwable, with its world pose kept, before Destruct() destroys the
    // throwable's object; otherwise it would go with its parent.
    piece.SetParent(&levelController->RuntimeGeneratedRootTransform(), true);
    ShardView& view = shard.AddComponent<ShardView>();
    // The accessor adds the body on demand, so this works whether or not the shard's OnCreate()
    // has already run.
    view.Rigidbody().SetVelocity(velocity);
}

void ThrowableController::Register(engine::TypeRegistry& types) {
    types.Component<ThrowableController>("ThrowableController")
        .Field<engine::Ref<engine::ColliderRelay>>("colliderRelay", &ThrowableController::colliderRelay)
        .Field("visuals", &ThrowableController::visuals);
}

}  // namespace game
