#pragma once

#include <string>
#include <utility>

namespace game {

class KestrixMediator;
class LevelController;

// When the level-win screen offers to multiply the reward for a rewarded
// video, and by how much: on every fourth level and after a played bonus
// sequence, as long as a video is ready; x2 or x3 at random.
class LevelWinRvController {
  public:
    explicit LevelWinRvController(const KestrixMediator& kestrixMediator);

    bool ShowRvForLevel(const LevelController& level) const;
    // The same rule for a level's running number and whether its bonus sequence was played.
    bool ShowRvForLevel(int levelProgression, bool bonusPlayed) const;
    // (multiplier, localization key of the button's caption).
    std::pair<int, std::string> GetRV() const;

  private:
    const KestrixMediator* kestrixMediator;
};

}  // namespace game
