#pragma once

namespace game {

// The role a piece of level geometry plays in a world's colours.
enum class WorldMaterialTypes { Ground = 0, Object = 1, Accent = 2 };

}  // namespace game
