#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named object layers. The physics settings name the game's own layers;
// the first few are the engine's built-ins.
class Layers {
  public:
    static constexpr int kCount = 32;

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    static void ResetNames();
    static uint32_t GetMask(std::initializer_list<std::string_view> names);

  private:
    static std::array<std::string, kCount>& Names();
};

}  // namespace engine
