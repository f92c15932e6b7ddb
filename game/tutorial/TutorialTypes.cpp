/*
 * Gathers the registrations of the hint components into one call; a new hint component needs its
 * Register call added here.
 */
#include "game/tutorial/TutorialTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/tutorial/TextHintEffect.h"
#include "game/tutorial/TutorialTrigger.h"
#include "game/tutorial/TutorialView.h"

namespace game {

void RegisterTutorialTypes(engine::TypeRegistry& types) {
    TutorialView::Register(types);
    TextHintEffect::Register(types);
    TutorialTrigger::Register(types);
}

}  // namespace game
