#pragma once

#include <string_view>

#include "game/screens/ScreenController.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// A screen that other parts of the game may hide for a while (an advert, a
// transition) without knowing of each other: every TryHide on a shown screen
// counts, the first one hides it at once, and the TryUnhide that brings the
// count back to zero shows it again at once. TryHide on a screen that is not
// shown does not count.
class HidableScreenController : public ScreenController {
  public:
    engine::Promise<> TryHide();
    engine::Promise<> TryUnhide();

    int HideSemaphore() const { return hideSemaphore; }

    static void Register(engine::TypeRegistry& types);

  protected:
    bool IsHidden() const { return isHidden; }

  private:
    int hideSemaphore = 0;
    bool isHidden = false;
};

}  // namespace game
