/*
 * Finishes a hint the first time a human player's collider enters the volume. OnCreate only
 * reports a faulty set-up, and OnTriggerEnter copes with a missing hint by itself.
 */
#include "game/tutorial/TutorialTrigger.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/player/HumanPlayerController.h"
#include "game/tutorial/TutorialView.h"

namespace game {

void TutorialTrigger::OnCreate() {
    const std::string where = "'" + gameObject().Name() + "'";
    if (!tutorialView) engine::Log::Error(TypeName(), where + " names no tutorialView to finish");
    const auto* volume = GetComponent<engine::Collider>();
    if (!volume || !volume->IsTrigger())
        engine::Log::Error(TypeName(), where + " has no trigger collider for the runner to pass through");
}

void TutorialTrigger::OnTriggerEnter(engine::Collider& other) {
    if (used || !tutorialView) return;
    // Other colliders leave the trigger unused, so it still waits for the player.
    if (!dynamic_cast<HumanPlayerController*>(PlayerController::GetFromCollider(&other))) return;
    // The pass counts even when the hint is not showing and Finish does nothing.
    used = true;
    tutorialView->Finish();
}

void TutorialTrigger::Register(engine::TypeRegistry& types) {
    types.Component<TutorialTrigger>("TutorialTrigger").Field("tutorialView", &TutorialTrigger::tutorialView);
}

}  // namespace game
