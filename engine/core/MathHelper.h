#pragma once

namespace engine {

class MathHelper {
  public:
    // The integer part of f (toward zero), plus 1 when f's remainder modulo 1 is
    // at least 0.5: 2.5 gives 3, 2.49 gives 2, -2.5 and -2.7 give -2.
    static int RealRoundToInt(float f);
};

}  // namespace engine
