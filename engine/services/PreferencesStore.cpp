#include "engine/services/PreferencesStore.h"

#include "engine/core/JsonParser.h"
#include "engine/core/Log.h"
#include "engine/core/StdCompat.h"
#include "engine/services/DataDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kOwner = "PreferencesStore";
constexpr const char* kIntTag = "int";
constexpr const char* kFloatTag = "float";
constexpr const char* kStringTag = "string";

std::string ErrnoText(int err) {
    return std::system_category().message(err);
}

// Owns one POSIX file descriptor; close errors matter for writes, so Close() reports them.
class UniqueFd {
  public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    explicit operator bool() const { return fd_ >= 0; }
    int Get() const { return fd_; }

    // Returns 0 or the errno of a failed close.
    int Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

// Quoted and escaped the way the key appears in the file, so a message shows exactly which entry.
std::string Quoted(std::string_view key) {
    return Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// JSON text must be UTF-8; refusing bad strings when they are set keeps every later save possible.
bool IsValidUtf8(std::string_view text) {
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    // Bitwise, so that -0.0 replacing 0.0 counts as a change.
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// The shortest decimal that reads back as the same float ("0.1", not "0.10000000149011612"), so the
// file stays readable for whoever opens it; the exact double of the float when that decimal would not.
Json FloatToJson(float value) {
    char buffer[32];
    const auto written = engine::FloatToChars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    const auto parsed = engine::FloatFromChars(buffer, written.ptr, shortest);
    const bool exact =
        written.ec == std::errc() && parsed.ec == std::errc() &&
        std::bit_cast<uint32_t>(static_cast<float>(shortest)) == std::bit_cast<uint32_t>(value);
    return Json(exact ? shortest : static_cast<double>(value));
}

Json ValueToJson(const std::variant<int, float, std::string>& value) {
    Json entry = Json::object();
    if (const int* i = std::get_if<int>(&value)) {
        entry[kIntTag] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
        entry[kFloatTag] = FloatToJson(*f);
    } else {
        entry[kStringTag] = std::get<std::string>(value);
    }
    return entry;
}

template <typename Map>
std::string Encode(const Map& values) {
    Json root = Json::object();
    for (const auto& [key, value] : values) root[key] = ValueToJson(value);
    std::string text = root.dump(2);
    text += '\n';
    return text;
}

// A value as it appears in the file, cut short so that a huge entry still makes a one-line message.
std::string Shown(const Json& value) {
    constexpr size_t kMaxShown = 80;
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
    return text;
}

// Reads one typed entry; returns what is wrong with it, or nothing.
std::optional<std::string> DecodeEntry(const Json& entry, std::variant<int, float, std::string>& out) {
    constexpr const char* kExpected = R"(expected {"int": ...}, {"float": ...} or {"string": ...})";
    if (!entry.is_object() || entry.size() != 1) return std::string(kExpected) + ", found " + Shown(entry);
    const auto member = entry.begin();
    const std::string& tag = member.key();
    const Json& value = member.value();
    if (tag == kIntTag) {
        if (!value.is_number_integer()) return R"("int" holds )" + Shown(value) + ", not an integer";
        const bool fits =
            value.is_number_unsigned()
                ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                      value.get<int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) return R"("int" holds )" + Shown(value) + ", which does not fit a 32-bit int";
        out = static_cast<int>(value.get<int64_t>());
        return std::nullopt;
    }
    if (tag == kFloatTag) {
        if (!value.is_number()) return R"("float" holds )" + Shown(value) + ", not a number";
        const double number = value.get<double>();
        // The shortest decimal of the largest float lies a little above it ("3.4028235e+38"); every
        // value below halfway from it to 2^128 still means that float.
        constexpr double kRoundsToLargestFloat = 0x1.ffffffp+127;
        constexpr float kLargest = std::numeric_limits<float>::max();
        if (!(std::abs(number) < kRoundsToLargestFloat)) {
            return R"("float" holds )" + Shown(value) + ", which does not fit a float";
        }
        if (std::abs(number) > kLargest) {
            out = number < 0 ? -kLargest : kLargest;
        } else {
            out = static_cast<float>(number);
        }
        return std::nullopt;
    }
    if (tag == kStringTag) {
        if (!value.is_string()) return R"("string" holds )" + Shown(value) + ", not a string";
        out = value.get<std::string>();
        return std::nullopt;
    }
    return "unknown type " + Quoted(tag) + ", " + kExpected;
}

// Parses the whole file into `out`; returns what is wrong with it, or nothing.
template <typename Map>
std::optional<std::string> Decode(const std::string& text, Map& out) {
    JsonParser::Failure failure;
    const std::optional<Json> parsed = JsonParser::Parse(text, failure);
    if (!parsed) {
        std::string where = "line " + std::to_string(failure.line);
        if (!failure.path.empty()) where += " at " + failure.path;
        return where + ": " + failure.message;
    }
    const Json& root = *parsed;
    if (!root.is_object()) return std::string("the top level is ") + root.type_name() + ", not an object";
    for (const auto& [key, entry] : root.items()) {
        std::variant<int, float, std::string> value;
        if (auto problem = DecodeEntry(entry, value)) return "key " + Quoted(key) + ": " + *problem;
        out.insert_or_assign(key, std::move(value));
    }
    return std::nullopt;
}

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadWholeFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    // O_NONBLOCK so that a stray FIFO at the path cannot hang start-up; it is refused below.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = ErrnoText(errno);
        return ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        error = ErrnoText(errno);
        return ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return ReadResult::Failed;
    }
    text.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got == 0) return ReadResult::Ok;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = ErrnoText(errno);
            return ReadResult::Failed;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
}

bool WriteAll(int fd, std::string_view data, int& err) {
    while (!data.empty()) {
        const ssize_t put = ::write(fd, data.data(), data.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

// Makes a rename inside `dir` durable. Some filesystems cannot sync a directory and say EINVAL; the
// rename itself is still atomic there, which is what matters for a torn write.
bool SyncDirectory(const std::filesystem::path& dir, std::string& error) {
    UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) {
        error = "cannot open " + dir.string() + " to sync it: " + ErrnoText(errno);
        return false;
    }
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) {
        error = "cannot sync " + dir.string() + ": " + ErrnoText(errno);
        return false;
    }
    return true;
}

// Temp file next to the real one (rename is only atomic within a filesystem), so the real file is
// always either the old or the new complete text. When it replaces a saved file, the temp file is
// synced before the rename and the directory after it, so that not even a power cut can cost the
// player what was saved. With no saved file to lose (a first launch) the syncs buy nothing: a torn
// file left by a power cut is moved aside as corrupt and the game starts from the same defaults.
bool WriteAtomically(const std::filesystem::path& dir, const std::filesystem::path& file,
                     const std::string& text, bool replacesSaved, std::string& error) {
    const std::filesystem::path temp = file.string() + ".tmp";
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!fd) {
        error = "cannot create " + temp.string() + ": " + ErrnoText(errno);
        return false;
    }
    int err = 0;
    if (!WriteAll(fd.Get(), text, err)) {
        error = "cannot write " + temp.string() + ": " + ErrnoText(err);
    } else if (replacesSaved && ::fsync(fd.Get()) != 0) {
        error = "cannot sync " + temp.string() + ": " + ErrnoText(errno);
    } else if (const int closeErr = fd.Close(); closeErr != 0) {
        error = "cannot close " + temp.string() + ": " + ErrnoText(closeErr);
    } else if (std::rename(temp.c_str(), file.c_str()) != 0) {
        error = "cannot replace " + file.string() + ": " + ErrnoText(errno);
    } else {
        return !replacesSaved || SyncDirectory(dir, error);
    }
    // Only our own half-written temp file goes; the real file was never touched.
    ::unlink(temp.c_str());
    return false;
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return std::string(text, length);
}

// Renames `from` to `to` unless `to` exists. RENAME_NOREPLACE makes that one atomic step; on
// filesystems without it, a check before a plain rename is the best available.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The browser's in-memory file system has no renameat2; the page is its only writer.
#ifndef __EMSCRIPTEN__
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Moves `file` to "<file>.<reason>-YYYYMMDD-HHMMSS" (then "-2", "-3", ... if taken) so nothing the
// player had is lost. True with an empty `movedTo` when there is no file to move.
bool MoveAside(const std::filesystem::path& dir, const std::filesystem::path& file, std::string_view reason,
               std::filesystem::path& movedTo, std::string& error) {
    movedTo.clear();
    const std::string base = file.string() + "." + std::string(reason) + "-" + LocalTimestamp();
    constexpr int kMaxAttempts = 1000;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const std::filesystem::path candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        const int err = RenameNoReplace(file, candidate);
        if (err == EEXIST) continue;
        if (err == ENOENT) return true;
        if (err != 0) {
            error =
                "cannot move " + file.string() + " aside to " + candidate.string() + ": " + ErrnoText(err);
            return false;
        }
        movedTo = candidate;
        std::string syncError;
        // The move has happened; a directory that cannot be synced only makes it less durable.
        if (!SyncDirectory(dir, syncError)) Log::Warning(kOwner, syncError);
        return true;
    }
    error = "cannot move " + file.string() + " aside: every name up to " + base + "-" +
            std::to_string(kMaxAttempts) + " is taken";
    return false;
}

}  // namespace

PreferencesStore::PreferencesStore() = default;

PreferencesStore::PreferencesStore(std::filesystem::path dataDir) {
    Open(std::move(dataDir));
}

PreferencesStore::~PreferencesStore() {
    // A destructor must not throw; the only thing Save can throw here is an allocation failure, and
    // then there is nothing better to do than keep the file as it was.
    try {
        Save();
    } catch (...) {
    }
}

void PreferencesStore::Open(std::filesystem::path dataDir) {
    if (!filePath_.empty()) Save();
    values_.clear();
    dirty_ = false;
    failureReported_ = false;
    savedOnDisk_ = false;
    pendingSetAside_.reset();
    dataDir_ = std::move(dataDir);
    filePath_.clear();

    if (dataDir_.empty()) {
        Log::Notice(kOwner, "no data directory is known; preferences are kept in memory only");
        return;
    }
    filePath_ = dataDir_ / kFileName;
    std::string error;
    if (!DataDirectory::Ensure(dataDir_, error)) {
        // A file may be hiding behind the unreachable directory; it must not be overwritten unread.
        pendingSetAside_ = "unread";
        ReportFailure(error);
        return;
    }
    Load();
}

void PreferencesStore::Load() {
    std::string text;
    std::string error;
    const ReadResult read = ReadWholeFile(filePath_, text, error);
    if (read == ReadResult::Missing) return;

    std::string reason;
    std::string problem;
    if (read == ReadResult::Failed) {
        reason = "unreadable";
        problem = "cannot be read (" + error + ")";
    } else {
        decltype(values_) loaded;
        const std::optional<std::string> corruption = Decode(text, loaded);
        if (!corruption) {
            values_ = std::move(loaded);
            savedOnDisk_ = true;
            return;
        }
        reason = "corrupt";
        problem = "is corrupt (" + *corruption + ")";
    }

    std::filesystem::path movedTo;
    std::string moveError;
    if (!MoveAside(dataDir_, filePath_, reason, movedTo, moveError)) {
        pendingSetAside_ = reason;
        Log::Notice(kOwner,
                    filePath_.string() + " " + problem + "; " + moveError +
                        "; starting from defaults and leaving the file as it is until it can be moved");
        return;
    }
    Log::Notice(kOwner, filePath_.string() + " " + problem + "; moved it aside to " + movedTo.string() +
                            "; starting from defaults");
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning(kOwner, "SetFloat(" + Quoted(key) + ") refused a non-finite value; keeping the old one");
        return;
    }
    Set(key, value);
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    if (!IsValidUtf8(value)) {
        Log::Warning(kOwner, "SetString(" + Quoted(key) +
                                 ") refused a value that is not valid UTF-8; keeping the old one");
        return;
    }
    Set(key, std::string(value));
}

void PreferencesStore::Set(std::string_view key, Value value) {
    if (!IsValidUtf8(key)) {
        Log::Warning(kOwner, "refused key " + Quoted(key) + ": keys must be valid UTF-8");
        return;
    }
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        dirty_ = true;
        return;
    }
    if (SameValue(found->second, value)) return;
    found->second = std::move(value);
    dirty_ = true;
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

bool PreferencesStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferencesStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    dirty_ = true;
}

void PreferencesStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

Event<const std::filesystem::path&>& PreferencesStore::FileWritten() {
    static Event<const std::filesystem::path&> written;
    return written;
}

bool PreferencesStore::Save() {
    if (filePath_.empty()) return false;
    if (!dirty_) return true;

    std::string error;
    if (!DataDirectory::Ensure(dataDir_, error)) {
        ReportFailure(error);
        return false;
    }
    if (pendingSetAside_) {
        std::filesystem::path movedTo;
        if (!MoveAside(dataDir_, filePath_, *pendingSetAside_, movedTo, error)) {
            ReportFailure(error);
            return false;
        }
        if (!movedTo.empty()) {
            Log::Notice(kOwner, filePath_.string() + " was not loaded at start-up; moved it aside to " +
                                    movedTo.string() + " before saving");
        }
        pendingSetAside_.reset();
    }
    if (!WriteAtomically(dataDir_, filePath_, Encode(values_), savedOnDisk_, error)) {
        ReportFailure(error);
        return false;
    }
    dirty_ = false;
    savedOnDisk_ = true;
    FileWritten()(filePath_);
    if (failureReported_) {
        Log::Info(kOwner, "saved " + filePath_.string() + " again");
        failureReported_ = false;
    }
    return true;
}

void PreferencesStore::ReportFailure(std::string_view problem) {
    if (failureReported_) return;
    failureReported_ = true;
    Log::Notice(kOwner,
                std::string(problem) + "; keeping preferences in memory and retrying on the next save");
}

}  // namespace engine
