#pragma once

namespace game {

// Detection of old phones that need lighter settings; no desktop build counts as one.
class IphoneCompatibility {
  public:
    static bool Iphone6OrLower() { return false; }
};

}  // namespace game
