#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/autoplay/AutoplayOptions.h"

namespace app {

// The program's flags. Parse never exits: it returns an error text naming the
// offending flag, and the caller prints it with the usage.
struct CommandLine {
    bool headless = false;
    std::optional<long> frames;
    std::string dataDir;
    std::optional<int> level;
    std::string cohort;
    std::string screenshot;
    std::string scene;
    std::optional<unsigned> seed;
    bool log = false;
    bool validate = false;
    bool version = false;
    bool help = false;
    // The bot plays (`--autoplay` and the flags that tune it).
    bool autoplay = false;
    game::AutoplayOptions autoplayOptions;

    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

}  // namespace app
