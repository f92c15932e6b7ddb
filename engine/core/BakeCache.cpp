#include "engine/core/BakeCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

// "FFBK" and the layout's version: a file of another layout is baked again.
constexpr uint32_t kMagic = 0x4B424646u;
constexpr uint32_t kLayoutVersion = 2;
constexpr const char* kOwner = "BakeCache";

std::filesystem::path& folder() {
    static std::filesystem::path path;
    return path;
}

// FNV-1a over four interleaved lanes of eight-byte words, folded together at the end: entries
// run to megabytes and are checked on every start, and four lanes do not wait on each other.
uint64_t Fnv1a(const uint8_t* data, size_t size) {
    constexpr uint64_t kPrime = 1099511628211ull;
    constexpr uint64_t kBasis = 14695981039346656037ull;
    uint64_t lanes[4] = {kBasis, kBasis ^ 1u, kBasis ^ 2u, kBasis ^ 3u};
    size_t i = 0;
    for (; i + 4 * sizeof(uint64_t) <= size; i += 4 * sizeof(uint64_t)) {
        uint64_t words[4];
        std::memcpy(words, data + i, sizeof words);
        for (int lane = 0; lane < 4; ++lane) lanes[lane] = (lanes[lane] ^ words[lane]) * kPrime;
    }
    uint64_t hash = kBasis;
    for (const uint64_t lane : lanes) hash = (hash ^ lane) * kPrime;
    for (; i < size; ++i) hash = (hash ^ data[i]) * kPrime;
    return hash;
}

uint64_t Fnv1a(std::string_view text) {
    return Fnv1a(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

template <typename T>
void Put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads one plain value from `in`; false past the end.
template <typename T>
bool Take(std::istream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

// An entry file that is there but cannot be used: said in the log; the caller bakes it again
// and the new entry replaces it.
void ReportDamaged(const std::filesystem::path& path, std::string_view key, std::string_view problem) {
    // Keys start with what the entry is ("shape 2 Circle 64x64", "music 1 City"); the numbers
    // after that would only make the line unreadable.
    constexpr size_t kShown = 40;
    std::string line = path.string();
    line.append(" (").append(key.substr(0, kShown));
    if (key.size() > kShown) line.append("...");
    line.append(") ").append(problem).append("; baking it again");
    Log::Warning(kOwner, line);
}

}  // namespace

BakeCache::FolderScope::FolderScope(std::filesystem::path path) : previous_(folder()) {
    SetFolder(std::move(path));
}

BakeCache::FolderScope::~FolderScope() {
    SetFolder(std::move(previous_));
}

void BakeCache::SetFolder(std::filesystem::path path) {
    folder() = std::move(path);
}

const std::filesystem::path& BakeCache::Folder() {
    return folder();
}

uint64_t BakeCache::Fingerprint(const uint8_t* data, size_t size) {
    return Fnv1a(data, size);
}

std::filesystem::path BakeCache::EntryPath(std::string_view key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bake", static_cast<unsigned long long>(Fnv1a(key)));
    return folder() / name;
}

bool BakeCache::Load(std::string_view key, std::vector<uint8_t>& bytes) {
    if (folder().empty()) return false;
    const std::filesystem::path path = EntryPath(key);
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff fileSize = in.tellg();
    in.seekg(0);
    uint32_t magic = 0;
    uint32_t version = 0;
    uint32_t keyLength = 0;
    if (!Take(in, magic) || !Take(in, version) || !Take(in, keyLength)) {
        ReportDamaged(path, key, "is cut short");
        return false;
    }
    if (magic != kMagic || version != kLayoutVersion) {
        ReportDamaged(path, key, "is of another layout");
        return false;
    }
    std::string storedKey(keyLength == key.size() ? keyLength : 0, '\0');
    if (keyLength != key.size() || !in.read(storedKey.data(), keyLength) || storedKey != key) {
        ReportDamaged(path, key, "holds another entry");
        return false;
    }
    uint64_t size = 0;
    uint64_t checksum = 0;
    if (!Take(in, size) || !Take(in, checksum) || static_cast<uint64_t>(fileSize - in.tellg()) != size) {
        ReportDamaged(path, key, "is not as long as it says");
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)) ||
        Fnv1a(bytes.data(), bytes.size()) != checksum) {
        bytes.clear();
        ReportDamaged(path, key, "does not match its checksum");
        return false;
    }
    return true;
}

bool BakeCache::Store(std::string_view key, const std::vector<uint8_t>& bytes) {
    if (folder().empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder(), ec);
    std::string file;
    file.reserve(bytes.size() + key.size() + 32);
    Put(file, kMagic);
    Put(file, kLayoutVersion);
    Put(file, static_cast<uint32_t>(key.size()));
    file.append(key);
    Put(file, static_cast<uint64_t>(bytes.size()));
    Put(file, Fnv1a(bytes.data(), bytes.size()));
    file.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Written beside and renamed over, so a reader never meets half an entry of its own key.
    const std::filesystem::path path = EntryPath(key);
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(file.data(), static_cast<std::streamsize>(file.size()))) return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (!ec) return true;
    std::filesystem::remove(temp, ec);
    return false;
}

}  // namespace engine
