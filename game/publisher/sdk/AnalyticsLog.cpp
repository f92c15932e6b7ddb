#include "game/publisher/sdk/AnalyticsLog.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace game {

void AnalyticsLog::SetDirectory(const std::filesystem::path& directory) {
    file_ = directory.empty() ? std::filesystem::path{} : directory / kFileName;
    warned_ = false;
}

void AnalyticsLog::Append(const nlohmann::json& event) {
    recent_.push_back(event);
    if (recent_.size() > kMemoryLimit) recent_.pop_front();
    ++total_;
    // Invalid UTF-8 in a name must not lose the event: such bytes are replaced.
    if (!file_.empty()) Write(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsLog::Write(const std::string& line) {
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (out) out << line << '\n' << std::flush;
    if (out) return;
    // One warning per file: a full disk should not flood the log with a line per event.
    if (warned_) return;
    warned_ = true;
    engine::Log::Warning("AnalyticsLog", "cannot append to " + file_.string() + ": " + std::strerror(errno) +
                                             "; events kept in memory");
}

}  // namespace game
