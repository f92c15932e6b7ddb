#pragma once

namespace engine {

// The two groups the player sets a volume for.
enum class AudioBus { Effects, Music };

}  // namespace engine
