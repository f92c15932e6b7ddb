#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where the game keeps the files that belong to the player rather than to the build: preferences,
// analytics. `--data-dir DIR` wins; otherwise the XDG data home, like every other desktop program.
class DataDirectory {
  public:
    static constexpr const char* kFolderName = "fistfall";

    // `commandLineDir` is the `--data-dir` value, empty when the flag was not given.
    static std::filesystem::path Resolve(const std::filesystem::path& commandLineDir);

    // `$XDG_DATA_HOME/fistfall`, else `$HOME/.local/share/fistfall`, else the account's home directory
    // from the password database. Empty when none of them is known.
    static std::filesystem::path FromEnvironment();

    // The environment rule on given values (null or empty means unset). A relative XDG_DATA_HOME is
    // ignored, as the XDG rules require, so a stray relative value cannot scatter files into whatever
    // directory the game was started from.
    static std::filesystem::path FromVariables(const char* xdgDataHome, const char* home);

    // Creates `dir` and its parents when missing. On failure returns false and says why in `error`.
    static bool Ensure(const std::filesystem::path& dir, std::string& error);
};

}  // namespace engine
