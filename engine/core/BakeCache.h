#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Keeps what the start-up bakes (the generated shape textures, the font's glyph atlas) in files
// of the data directory's cache folder, so that a later start reads them back instead of baking
// them again. An entry is named by everything it was baked from (its key); a file that is
// unreadable, truncated, for another key or with a wrong checksum is ignored with a warning in the
// log, baked again and overwritten. Entries need not survive a crash (a torn file is simply baked again), so
// they are written without syncing. With no folder set (tools, most tests) nothing is kept.
class BakeCache {
  public:
    // The folder's name inside the data directory.
    static constexpr const char* kFolderName = "cache";

    // Sets the folder for as long as it lives, then puts the previous one back: a run of the
    // game keeps one around everything that bakes (its renderer stores the font at the end).
    class FolderScope {
      public:
        explicit FolderScope(std::filesystem::path folder);
        ~FolderScope();
        FolderScope(const FolderScope&) = delete;
        FolderScope& operator=(const FolderScope&) = delete;

      private:
        std::filesystem::path previous_;
    };

    // Where entries live; empty turns the cache off.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& Folder();

    // The stored bytes of `key`; false when there is no sound entry (a damaged one is logged).
    static bool Load(std::string_view key, std::vector<uint8_t>& bytes);
    // Stores (or replaces) the entry of `key`; false when the folder cannot be written.
    static bool Store(std::string_view key, const std::vector<uint8_t>& bytes);

    // A checksum of `size` bytes, for keys that name a file by its contents.
    static uint64_t Fingerprint(const uint8_t* data, size_t size);

    // The entry file of `key` in the current folder.
    static std::filesystem::path EntryPath(std::string_view key);
};

}  // namespace engine
