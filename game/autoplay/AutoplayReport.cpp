/*
 * Keeps a bot run's attempts in memory and, when a report file is open, writes each one there as
 * it is added. The closing table and the verdict are computed from the attempts in memory, so both
 * work without a file. Open comes before the first Add, or the earlier attempts are missing from
 * the file.
 */
#include "game/autoplay/AutoplayReport.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include <unistd.h>

namespace game {

bool AutoplayReport::CanWrite(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "--autoplay-report " + path.string() + " is a folder";
        return false;
    }
    const bool exists = std::filesystem::exists(path, ec);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // An existing file must be writable itself; a new one needs a writable folder, which for a
    // bare file name is the current one.
    const std::filesystem::path& probe = exists ? path : folder;
    if (!std::filesystem::is_directory(folder, ec) || ::access(probe.c_str(), W_OK) != 0) {
        error = "--autoplay-report " + path.string() + " cannot be written";
        return false;
    }
    return true;
}

bool AutoplayReport::Open(const std::filesystem::path& path, std::string& error) {
    // No path means no report file was asked for, which counts as success.
    if (path.empty()) return true;
    if (!CanWrite(path, error)) return false;
    file_.open(path, std::ios::trunc);
    if (!file_) {
        error = "--autoplay-report " + path.string() + " cannot be written";
        return false;
    }
    return true;
}

void AutoplayReport::Add(const AutoplayAttempt& attempt) {
    attempts_.push_back(attempt);
    // Flushed per line, so the attempts already finished stay in the file if the run dies later.
    if (file_.is_open()) file_ << attempt.ToJson() << '\n' << std::flush;
}

// One clean win clears a level, whatever its other attempts gave: with 2 lost, 2 won cleanly and 3
// lost, the result is {3}. The sets drop repeats and supply the sorted order that set_difference
// requires.
std::vector<int> AutoplayReport::LevelsNotWonCleanly() const {
    std::set<int> played;
    std::set<int> won;
    for (const auto& attempt : attempts_) {
        played.insert(attempt.index);
        if (attempt.IsCleanWin()) won.insert(attempt.index);
    }
    std::vector<int> missing;
    std::set_difference(played.begin(), played.end(), won.begin(), won.end(), std::back_inserter(missing));
    return missing;
}

std::string AutoplayReport::Table() const {
    std::string table;
    char line[256];
    std::snprintf(line, sizeof line, "%-4s %-24s %-6s %8s %7s %7s %6s %5s %6s %7s %8s\n", "idx", "level",
                  "result", "seconds", "frames", "guards", "chains", "gems", "coins", "revives", "retries");
    table += line;
    for (const auto& a : attempts_) {
        const std::string knocked = std::to_string(a.knockedOut) + "/" + std::to_string(a.guards);
        // The widths match the header row above, and the name is cut at 24 bytes so that a long
        // one can't shift the columns.
        std::snprintf(line, sizeof line, "%-4d %-24.24s %-6s %8.2f %7ld %7s %6d %5d %6d %7d %8d\n", a.index,
                      a.level.c_str(), AutoplayAttempt::ResultName(a.result), a.seconds, a.frames,
                      knocked.c_str(), a.chains, a.gems, a.coins, a.revives, a.retries);
        table += line;
    }
    const auto missing = LevelsNotWonCleanly();
    // Tested first because an empty run also has no missing levels and would otherwise be reported
    // as won.
    if (attempts_.empty()) {
        table += "no level was played\n";
    } else if (missing.empty()) {
        table += "every level was won without a revive\n";
    } else {
        table += "not won without a revive:";
        for (int index : missing) table += " " + std::to_string(index);
        table += "\n";
    }
    return table;
}

}  // namespace game
