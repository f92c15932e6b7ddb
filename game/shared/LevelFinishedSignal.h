#pragma once

namespace game {

class AbstractLevel;

// A level ended, won or lost. Declared in the main scene, so a level's bus forwards it there.
class LevelFinishedSignal {
  public:
    LevelFinishedSignal(AbstractLevel& level, bool success) : level_(&level), success_(success) {}

    AbstractLevel& Level() const { return *level_; }
    bool Success() const { return success_; }

  private:
    AbstractLevel* level_;
    bool success_;
};

}  // namespace game
