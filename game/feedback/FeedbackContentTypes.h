#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The feedback subsystem's content types: FeedbackController, HapticLoopModel,
// HapticLoopController, ParticleSystemView, FootstepsView, and the engine's
// HapticType names they use.
void RegisterFeedbackContentTypes(engine::TypeRegistry& types);

}  // namespace game
