#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The feedback subsystem's content types: FeedbackController, HapticLoopModel,
// HapticLoopController, ParticleSystemView and FootstepsView. The HapticType
// names they author come from engine::RegisterHapticTypes.
void RegisterFeedbackContentTypes(engine::TypeRegistry& types);

}  // namespace game
