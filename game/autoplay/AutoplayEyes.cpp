/*
 * Builds the picture of the level that the bot steers by. Look gathers the level's objects again
 * when it is handed a different level, then on each call reads their current positions and states
 * into the one view it returns. Walls are measured only while gathering, and MergeBlockers runs
 * last to join walls and covers into larger blocks. The returned reference points at storage that
 * the next call overwrites, so a caller that needs older values must copy them.
 */
#include "game/autoplay/AutoplayEyes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/helpers/PhysicsLayers.h"
#include "game/interactables/CoverController.h"
#include "game/interactables/FinishController.h"
#include "game/interactables/TriggerPlayerController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/weapons/AttributeWeaponController.h"

namespace game {

namespace {

// Keeps the objects of other loaded scenes out of the view.
template <typename T>
std::vector<T*> InScene(engine::SceneManager& scenes, const engine::Scene* scene) {
    std::vector<T*> found;
    for (T* object : scenes.FindObjectsOfType<T>()) {
        if (object->gameObject().GetScene() == scene) found.push_back(object);
    }
    return found;
}

}  // namespace

void AutoplayEyes::Gather(LevelController& level) {
    view_ = AutoplayLevelView{};
    view_.level = engine::Ref<LevelController>(&level);
    const engine::Scene* scene = level.gameObject().GetScene();
    // The level keeps its own list of its guards.
    for (ComputerPlayerController* guard : level.ComputerPlayerControllers()) {
        AutoplayLevelView::Guard seen;
        seen.controller = engine::Ref<ComputerPlayerController>(guard);
        view_.guards.push_back(seen);
    }
    for (CoverController* cover : InScene<CoverController>(scenes_, scene)) {
        view_.covers.push_back({engine::Ref<CoverController>(cover), cover->Collider().WorldBounds()});
    }
    for (TriggerPlayerController* trigger : InScene<TriggerPlayerController>(scenes_, scene)) {
        // A cover is also a trigger controller and is already in the covers list.
        if (dynamic_cast<CoverController*>(trigger)) continue;
        AutoplayLevelView::Obstacle obstacle;
        obstacle.controller = engine::Ref<TriggerPlayerController>(trigger);
        for (engine::BoxCollider* box : trigger->gameObject().GetComponents<engine::BoxCollider>()) {
            // With several trigger boxes the last one stands for the obstacle; with none, Look
            // falls back to a cube one unit wide at the obstacle's position.
            if (box->IsTrigger()) obstacle.volume = engine::Ref<engine::BoxCollider>(box);
        }
        view_.obstacles.push_back(obstacle);
    }
    walls_.clear();
    const int ground = engine::Layers::NameToLayer(PhysicsLayers::Ground);
    for (engine::BoxCollider* box : InScene<engine::BoxCollider>(scenes_, scene)) {
        const engine::GameObject& object = box->gameObject();
        // Left out are boxes that do not block, the ground and the bodies of players.
        if (box->IsTrigger() || object.Layer() == ground || object.GetComponentInParent<PlayerController>())
            continue;
        // An obstacle's own wall or bar is there to be passed by its move, not to be gone round.
        const auto* owner = object.GetComponentInParent<TriggerPlayerController>();
        if (owner && !dynamic_cast<const CoverController*>(owner)) continue;
        // The gate is where the run goes, not something to go round.
        if (object.GetComponentInParent<FinishController>()) continue;
        const engine::Bounds bounds = box->WorldBounds();
        // Rails along the track's sides never stand in the way forward.
        if (bounds.Size().z > kRailLength) continue;
        walls_.push_back(bounds);
    }
    const auto gates = InScene<FinishController>(scenes_, scene);
    // The first gate found is used; without one, view_.gate keeps its default value.
    gate_ = gates.empty() ? engine::Ref<FinishController>() : engine::Ref<FinishController>(gates.front());
}

const AutoplayLevelView& AutoplayEyes::Look(LevelController& level) {
    if (view_.level.Get() != &level) Gather(level);
    const HumanPlayerController& runner = level.GetHumanPlayerController();
    view_.runner = runner.transform().Position();
    view_.runnerStanding = !runner.IsDead();
    view_.inControl = runner.HasControl();
    const CoverController* cover = runner.RememberedCover();
    view_.inCover = cover != nullptr;
    // Keeps the last cover's box once the runner leaves it, so it means something only while
    // inCover is true.
    if (cover) view_.coverBounds = cover->Collider().WorldBounds();
    if (gate_) view_.gate = gate_->transform().Position();
    for (auto& guard : view_.guards) {
        const ComputerPlayerController* controller = guard.controller.Get();
        guard.standing = controller && !controller->IsDead();
        if (!guard.standing) {
            // A fallen guard's old position and heading stay in the view, so standing has to be
            // checked first.
            guard.aiming = guard.searching = false;
            continue;
        }
        guard.position = controller->transform().Position();
        guard.forward = controller->transform().Forward();
        const AttributeWeaponController* gun = controller->AttributeWeaponController();
        const bool laser = gun && gun->LaserEnabled();
        // A laser that is off does not count as aiming, whatever its line type says.
        guard.aiming = laser && gun->LineType() == AttributeWeaponController::LineTypes::Active;
        guard.searching = controller->IsLookingForPlayer() ||
                          (laser && gun->LineType() == AttributeWeaponController::LineTypes::Searching);
    }
    for (auto& cover : view_.covers) {
        if (cover.controller) cover.bounds = cover.controller->Collider().WorldBounds();
    }
    for (auto& obstacle : view_.obstacles) {
        const TriggerPlayerController* controller = obstacle.controller.Get();
        obstacle.present = controller && controller->gameObject().ActiveInHierarchy();
        if (!obstacle.present) continue;
        obstacle.bounds = obstacle.volume ? obstacle.volume->WorldBounds()
                                          : engine::Bounds::FromCenterSize(controller->transform().Position(),
                                                                           engine::vec3(1.f));
    }
    // Needs the cover bounds just read, so it comes after them.
    MergeBlockers();
    return view_;
}

void AutoplayEyes::MergeBlockers() {
    auto& blockers = view_.blockers;
    // Starts from copies each time, since merging changes and removes boxes while walls_ must stay
    // as measured.
    blockers.assign(walls_.begin(), walls_.end());
    for (const auto& cover : view_.covers) blockers.push_back(cover.bounds);
    const engine::vec3 touch(kTouchDistance, 0.f, kTouchDistance);
    // Starts over after each merge, because the grown box may now reach one that was passed over.
    // Every merge removes a box, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < blockers.size() && !merged; ++i) {
            for (size_t j = i + 1; j < blockers.size(); ++j) {
                const engine::Bounds& a = blockers[i];
                const engine::Bounds& b = blockers[j];
                // Height is ignored, and both ground axes must be within 1.2: boxes spanning x 0
                // to 1 and x 2 to 3 join if they also meet in z, while a gap of 1.5 keeps them
                // apart.
                const bool touching = a.min.x <= b.max.x + touch.x && b.min.x <= a.max.x + touch.x &&
                                      a.min.z <= b.max.z + touch.z && b.min.z <= a.max.z + touch.z;
                if (!touching) continue;
                blockers[i].Encapsulate(b);
                // Erasing comes after the box is taken in, as b refers to the element being
                // removed.
                blockers.erase(blockers.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
}

}  // namespace game
