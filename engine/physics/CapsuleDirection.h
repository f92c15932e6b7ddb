#pragma once

namespace engine {

// The local axis a capsule's height runs along.
enum class CapsuleDirection { X, Y, Z };

}  // namespace engine
