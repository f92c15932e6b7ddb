#pragma once

#include "game/level/AbstractLevelManagementController.h"

namespace game {

// The game's level order over the authored list: the first playthrough plays every entry in order;
// after that the index moves on to the next entry enabled for later playthroughs, wrapping at the
// end of the list, while the progression keeps counting. A generated level marked to repeat keeps
// its index.
class DefaultLevelManagementController : public AbstractLevelManagementController {
  public:
    // The index that the next win moves to.
    int NextLevelIndex() { return GetNextLevelIndex(); }
    virtual int GetNextLevelIndex();
    // The index that `index` and `levelProgression` lead to, without changing anything.
    int PeakLevelIndex(int index, int levelProgression) const;

    LevelWrapper GetLevelAtIndex(int index) override;
    std::function<LevelWrapper()> GetLevelWrapperEnumeratorFromCurrent() override;
    // Wraps the index into the list: beyond the end to 0, below 0 to the last entry.
    void SetLevelIndex(int index) override;
    void IncreaseLevel() override;

  protected:
    std::string_view ClassName() const override { return "DefaultLevelManagementController"; }

  private:
    const std::vector<LevelWrapper>& OrderedLevels() const;
    int Count() const { return static_cast<int>(OrderedLevels().size()); }
};

}  // namespace game
