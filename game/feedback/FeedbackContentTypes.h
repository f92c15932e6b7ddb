#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The feedback subsystem's content types: FeedbackController, HapticLoopModel,
// HapticLoopController, ParticleSystemView, FootstepsView. The HapticType enum
// comes from the engine's haptics (engine::RegisterHapticTypes).
void RegisterFeedbackContentTypes(engine::TypeRegistry& types);

}  // namespace game
