/*
 * Keeps baked byte blocks on disk, one file per key, in a folder shared by the whole process.
 * Store writes a header, the key, the size, a checksum and the bytes; Load reads them back in that
 * order and treats a mismatch as a miss. The two must change together, along with kLayoutVersion.
 * With no folder set, both return false.
 */
#include "engine/render/BakeCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// "FFBK" and the layout's version: a file of another layout reads as a miss.
constexpr uint32_t kMagic = 0x4B424646u;
constexpr uint32_t kLayoutVersion = 1;

// Empty until SetFolder is called, which leaves the cache switched off.
std::filesystem::path& folder() {
    static std::filesystem::path path;
    return path;
}

// FNV-1a taken eight bytes at a step: entries run to megabytes and are checked on every start.
uint64_t Fnv1a(const uint8_t* data, size_t size) {
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t hash = 14695981039346656037ull;
    size_t i = 0;
    // Twenty bytes make two steps of eight and four of one. The result therefore differs from
    // bytewise FNV-1a, and changing the step would orphan the stored entries.
    for (; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, data + i, sizeof word);
        hash = (hash ^ word) * kPrime;
    }
    for (; i < size; ++i) hash = (hash ^ data[i]) * kPrime;
    return hash;
}

// The whole file, read in one go; false when it cannot be read.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    // Opened at the end so that tellg gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(out.data(), size));
}

uint64_t Fnv1a(std::string_view text) {
    return Fnv1a(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

template <typename T>
void Put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads one plain value at `at`, moving past it; false past the end.
template <typename T>
bool Take(const std::string& in, size_t& at, T& value) {
    // The position does not pass the end, so this subtraction cannot wrap around.
    if (in.size() - at < sizeof value) return false;
    std::memcpy(&value, in.data() + at, sizeof value);
    at += sizeof value;
    return true;
}

}  // namespace

// The old folder is copied before the body replaces it. Nested scopes must end in reverse order to
// restore the right one.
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
    // Sixteen hex digits and ".bake" take 21 characters and the terminator, which fits in 32.
    std::snprintf(name, sizeof name, "%016llx.bake", static_cast<unsigned long long>(Fnv1a(key)));
    return folder() / name;
}

bool BakeCache::Load(std::string_view key, std::vector<uint8_t>& bytes) {
    if (folder().empty()) return false;
    std::string file;
    if (!ReadFile(EntryPath(key), file)) return false;
    size_t at = 0;
    uint32_t magic = 0;
    uint32_t version = 0;
    uint32_t keyLength = 0;
    if (!Take(file, at, magic) || !Take(file, at, version) || !Take(file, at, keyLength)) return false;
    if (magic != kMagic || version != kLayoutVersion || keyLength != key.size()) return false;
    // File names come from a hash, so two keys can share one; comparing the stored key turns that
    // into a miss.
    if (file.size() - at < keyLength || std::string_view(file).substr(at, keyLength) != key) return false;
    at += keyLength;
    uint64_t size = 0;
    uint64_t checksum = 0;
    // The rest must match the size exactly, so a truncated or overlong file is refused. `bytes`
    // stays untouched until all checks pass.
    if (!Take(file, at, size) || !Take(file, at, checksum) || file.size() - at != size) return false;
    const auto* payload = reinterpret_cast<const uint8_t*>(file.data() + at);
    if (Fnv1a(payload, size) != checksum) return false;
    bytes.assign(payload, payload + size);
    return true;
}

bool BakeCache::Store(std::string_view key, const std::vector<uint8_t>& bytes) {
    if (folder().empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder(), ec);
    std::string file;
    // The fixed fields take 4 + 4 + 4 + 8 + 8 = 28 bytes, so 32 covers them.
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
        // The inner block closes the stream, writing out its buffer before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(file.data(), static_cast<std::streamsize>(file.size()))) return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (!ec) return true;
    // The failed rename decides the result, so the outcome of this clean-up is ignored.
    std::filesystem::remove(temp, ec);
    return false;
}

}  // namespace engine
