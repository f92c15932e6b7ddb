#pragma once

namespace game {

struct WorldStylingModel;

// A level was restyled with a world look. Declared per level; props re-pick their decoration.
struct ApplyWorldSignal {
    const WorldStylingModel* worldStylingModel = nullptr;
};

}  // namespace game
