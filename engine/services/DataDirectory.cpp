/*
 * Works out the directory for the player's files and creates it on request. Candidates are tried
 * in order: the command line, XDG_DATA_HOME, HOME, then the account's entry in the password
 * database. An empty path means that nothing was found, and it travels unchanged through Resolve
 * to Ensure, which turns it into an error message. Only Ensure touches the data directory on disk.
 */
#include "engine/services/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine {

namespace {

bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

// HOME can be missing under some service managers; the password database still knows the account.
std::string HomeFromPasswordDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system states no limit, so a fixed size takes over.
    if (size <= 0) size = 16384;
    std::vector<char> buffer(static_cast<size_t>(size));
    passwd entry{};
    passwd* result = nullptr;
    // A missing account is not an error for getpwuid_r: it returns 0 and leaves result null, hence
    // both checks.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || result == nullptr)
        return {};
    if (!IsSet(result->pw_dir)) return {};
    // pw_dir points into buffer, so the text is copied into the returned string before buffer is
    // freed.
    return result->pw_dir;
}

}  // namespace

std::filesystem::path DataDirectory::Resolve(const std::filesystem::path& commandLineDir) {
    if (!commandLineDir.empty()) return commandLineDir;
    return FromEnvironment();
}

std::filesystem::path DataDirectory::FromEnvironment() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (std::filesystem::path found = FromVariables(xdg, home); !found.empty()) return found;
    const std::string fallbackHome = HomeFromPasswordDatabase();
    // XDG_DATA_HOME was already found unusable above, so only the home rule is left to apply.
    return FromVariables(nullptr, fallbackHome.c_str());
}

std::filesystem::path DataDirectory::FromVariables(const char* xdgDataHome, const char* home) {
    if (IsSet(xdgDataHome)) {
        const std::filesystem::path xdg(xdgDataHome);
        // A relative value falls through to the home rule: "data" with HOME "/home/u" gives
        // "/home/u/.local/share/fistfall".
        if (xdg.is_absolute()) return xdg / kFolderName;
    }
    if (!IsSet(home)) return {};
    return std::filesystem::path(home) / ".local" / "share" / kFolderName;
}

bool DataDirectory::Ensure(const std::filesystem::path& dir, std::string& error) {
    if (dir.empty()) {
        error = "no data directory is known (neither XDG_DATA_HOME nor HOME is set)";
        return false;
    }
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, so it can be
    // returned as text.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create data directory " + dir.string() + ": " + ec.message();
        return false;
    }
    // A regular file sitting at the path must not pass for the data directory.
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "data directory " + dir.string() + " exists but is not a directory";
        return false;
    }
    return true;
}

}  // namespace engine
