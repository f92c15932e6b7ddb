/*
 * Gathers the subsystem's registrations in one call by running each component's own Register, so a
 * component left out here is not registered by it.
 */
#include "game/feedback/FeedbackContentTypes.h"

#include "game/feedback/FeedbackController.h"
#include "game/feedback/FootstepsView.h"
#include "game/feedback/HapticLoopController.h"
#include "game/feedback/ParticleSystemView.h"

namespace game {

void RegisterFeedbackContentTypes(engine::TypeRegistry& types) {
    FeedbackController::Register(types);
    HapticLoopController::Register(types);
    ParticleSystemView::Register(types);
    FootstepsView::Register(types);
}

}  // namespace game
