#pragma once

namespace game {

class ComputerPlayerController;

// An enemy was knocked out. Declared per level; the level counts it towards the fever bar.
class ComputerDieSignal {
  public:
    explicit ComputerDieSignal(ComputerPlayerController& enemy) : enemy_(&enemy) {}

    // The enemy that went down.
    ComputerPlayerController& Enemy() const { return *enemy_; }

  private:
    ComputerPlayerController* enemy_;
};

}  // namespace game
