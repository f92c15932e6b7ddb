#pragma once

#include "game/widgets/AbstractIncreaseView.h"

namespace game {

// A level label that, when asked to, plays its increase once after it has
// appeared; otherwise it simply shows the new level.
class AbstractLevelIncreaseView : public AbstractIncreaseView {
  public:
    bool ShowLevelIncreased() const { return showLevelIncreased; }
    void SetShowLevelIncreased(bool value) { showLevelIncreased = value; }

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override;
    engine::Promise<> OnPostToggle(bool toggle, bool instantly) override;

  private:
    bool showLevelIncreased = false;
};

}  // namespace game
