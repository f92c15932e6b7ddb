/*
 * Turns the argument list into a CommandLine, or into one error text and no result. Parse walks
 * the arguments from left to right and stops at the first problem; a flag that takes a value pulls
 * it through a local lambda, which moves the shared index past it. Numbers go through ParseNumber,
 * which refuses partial matches. Rules about combinations are checked after the walk, so the order
 * of the flags does not matter, and a repeated flag overwrites its earlier value.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <functional>

namespace app {

namespace {

// The whole text has to be the number: "12x" stops before the end, "" holds no digits, and a value
// too large for T sets ec, so all three fail. from_chars takes no leading space or plus sign
// either. T is deduced from both out and min, so callers pass 0L, 0 or 0u to match their variable.
// After a failure out may still have changed: "-1" with a minimum of 0 stores -1 and returns
// false.
template <typename T>
bool ParseNumber(const std::string& text, T& out, T min) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= min;
}

// The data folder is created when missing, but something else in its place is refused before the
// game starts: its saves would otherwise silently live in memory only.
std::string DataDirProblem(const std::string& dir) {
    if (dir.empty()) return "--data-dir needs a folder, got ''";
    // The error_code overload keeps a failed lookup from throwing. A missing folder passes, and a
    // link to a folder passes too, because status follows links.
    std::error_code ec;
    const auto status = std::filesystem::status(dir, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
        return "--data-dir '" + dir + "' exists and is not a folder";
    return "";
}

}  // namespace

std::string CommandLine::Usage() {
    // Written by hand, so a flag added to Parse needs its line here as well.
    return "Usage: fistfall [options]\n"
           "  --headless          run without a window (same game loop, fixed 1/60 s frames)\n"
           "  --frames N          stop after N frames\n"
           "  --data-dir DIR      where preferences, analytics and logs go\n"
           "                      (default: $XDG_DATA_HOME/fistfall or ~/.local/share/fistfall)\n"
           "  --level INDEX       start the run at this entry of the level list (progress and world move "
           "there)\n"
           "  --cohort NAME       the A/B test cohort to play in\n"
           "  --scene NAME        start with this scene instead of the start-up scene\n"
           "  --screenshot FILE   write a PNG of the last frame (with --frames)\n"
           "  --seed N            seed the shared random generator\n"
           "  --log               keep the engine log on (development output on stderr)\n"
           "  --validate          load every content file, print every problem, exit 1 if any\n"
           "  --autoplay          a bot plays the game through the touch input, then reports\n"
           "  --autoplay-levels all|A|A..B   the entries of the level list it plays (default all)\n"
           "  --autoplay-loops N  how many times it plays them (default 1)\n"
           "  --autoplay-report FILE   one JSON line per attempt\n"
           "  --autoplay-video    take the video offer on the win screen instead of \"next\"\n"
           "  --version           print the version\n"
           "  --help              print this help\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    // Records that a tuning flag was given, which the options cannot show: --autoplay-loops 1
    // leaves the same value as the default.
    bool tunesAutoplay = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the next argument and advances i, so the loop does not read it as a flag. Text
        // starting with "--" counts as the next flag: "--frames --log" reports that --frames needs
        // a value. A single dash gets through, so "--frames -5" is refused by ParseNumber instead.
        // An empty argument is also a value, which is why some branches test for it.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (flag == "--headless") {
            cl.headless = true;
        } else if (flag == "--log") {
            cl.log = true;
        } else if (flag == "--validate") {
            cl.validate = true;
        } else if (flag == "--version") {
            cl.version = true;
        } else if (flag == "--help" || flag == "-h") {
            cl.help = true;
        } else if (flag == "--frames") {
            long n = 0;
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, n, 0L)) {
                error = "--frames expects a whole number of frames, got '" + text + "'";
                return std::nullopt;
            }
            cl.frames = n;
        } else if (flag == "--level") {
            int n = 0;
            if (!value(text)) return std::nullopt;
            // Only the lower bound is checked, since the parser does not know how long the level
            // list is.
            if (!ParseNumber(text, n, 0)) {
                error = "--level expects a level index (0 or more), got '" + text + "'";
                return std::nullopt;
            }
            cl.level = n;
        } else if (flag == "--seed") {
            unsigned n = 0;
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, n, 0u)) {
                error = "--seed expects a whole number, got '" + text + "'";
                return std::nullopt;
            }
            cl.seed = n;
        } else if (flag == "--data-dir") {
            if (!value(cl.dataDir)) return std::nullopt;
            // An empty text means no problem, so a good folder leaves error empty.
            error = DataDirProblem(cl.dataDir);
            if (!error.empty()) return std::nullopt;
        } else if (flag == "--cohort") {
            if (!value(cl.cohort)) return std::nullopt;
        } else if (flag == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
            // Application reads an empty name as no screenshot wanted, so an explicit '' would
            // otherwise be ignored without a word.
            if (cl.screenshot.empty()) {
                error = "--screenshot needs a file name, got ''";
                return std::nullopt;
            }
        } else if (flag == "--scene") {
            // An empty name behaves as if the flag was not given: Application then loads the
            // start-up scene.
            if (!value(cl.scene)) return std::nullopt;
        } else if (flag == "--autoplay") {
            cl.autoplay = true;
        } else if (flag == "--autoplay-levels") {
            if (!value(text)) return std::nullopt;
            const auto range = game::AutoplayLevelRange::Parse(text, error);
            if (!range) return std::nullopt;
            cl.autoplayOptions.levels = *range;
            tunesAutoplay = true;
        } else if (flag == "--autoplay-loops") {
            if (!value(text)) return std::nullopt;
            // Parsing straight into the options is fine because a failure discards the whole of
            // cl.
            if (!ParseNumber(text, cl.autoplayOptions.loops, 1)) {
                error = "--autoplay-loops expects a whole number of 1 or more, got '" + text + "'";
                return std::nullopt;
            }
            tunesAutoplay = true;
        } else if (flag == "--autoplay-report") {
            if (!value(text)) return std::nullopt;
            if (text.empty()) {
                error = "--autoplay-report needs a file name";
                return std::nullopt;
            }
            cl.autoplayOptions.reportPath = text;
            tunesAutoplay = true;
        } else if (flag == "--autoplay-video") {
            cl.autoplayOptions.takeVideoOffer = true;
            tunesAutoplay = true;
        } else {
            error = "unknown option '" + flag + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop, so "--autoplay-loops 3 --autoplay" is as good as the other way
    // round.
    if (tunesAutoplay && !cl.autoplay) {
        error = "the --autoplay-... flags need --autoplay";
        return std::nullopt;
    }
    if (cl.autoplay && cl.level) {
        error = "--autoplay starts at the first level of --autoplay-levels; leave out --level";
        return std::nullopt;
    }
    return cl;
}

}  // namespace app
