/*
 * Finishes the assigned tutorial view the first time a human player's collider enters the trigger;
 * later entries and colliders of anyone else change nothing.
 */
#include "game/widgets/TutorialTrigger.h"

#include "game/player/HumanPlayerController.h"
#include "game/widgets/TutorialView.h"

namespace game {

void TutorialTrigger::OnTriggerEnter(engine::Collider& other) {
    if (used || !tutorialView) return;
    if (!dynamic_cast<HumanPlayerController*>(PlayerController::GetFromCollider(&other))) return;
    used = true;
    tutorialView->Finish();
}

void TutorialTrigger::Register(engine::TypeRegistry& types) {
    types.Component<TutorialTrigger>("TutorialTrigger").Field("tutorialView", &TutorialTrigger::tutorialView);
}

}  // namespace game
