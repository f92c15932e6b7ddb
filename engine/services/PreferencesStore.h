#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Event.h"

namespace engine {

// The player's persistent key-value settings and progress: ints, floats and strings by key, kept in
// `prefs.json` in the data directory.
//
// File layout: one JSON object; each key maps to a one-member object whose name is the value's type,
// so an int stays an int and a float stays a float across a restart:
//
//     {
//       "Currency":   { "int": 5 },
//       "Volume":     { "float": 0.75 },
//       "PlayerName": { "string": "Ana" }
//     }
//
// Ints are 32-bit; floats are written in their shortest exact decimal form.
//
// Safety:
// - Save() replaces the file atomically (temp file in the same directory, fsync, rename, fsync of the
//   directory), so a kill at any moment leaves either the old or the new file, never a torn one.
//   The first file of a new player (nothing saved yet to lose) is written the same way but not
//   synced: after a power cut it is the new file or, if torn, moved aside like any corrupt one.
// - Save() writes only when something changed since the last successful save.
// - A file that cannot be parsed (bad syntax, a number out of range, nesting too deep), or that is
//   not an object of typed values, is renamed to `prefs.json.corrupt-YYYYMMDD-HHMMSS` (local time,
//   with `-2`, `-3`, ... when that name is taken), a warning names the file and the problem, and the
//   store starts empty. A file that cannot be read
//   at all is moved aside the same way as `prefs.json.unreadable-...`. Nothing is ever deleted.
// - When the directory cannot be created or a write fails, one warning is logged (not one per save),
//   the values stay in memory and each later Save() retries; a successful write re-arms the warning.
// - These warnings concern the player's own files, so they are printed even with the log off
//   (Log::Notice), one line each.
//
// Main thread only. The destructor saves pending changes.
class PreferencesStore {
  public:
    static constexpr const char* kFileName = "prefs.json";

    // An empty in-memory store, not backed by any file until Open().
    PreferencesStore();
    // Opens `dataDir` right away; see Open().
    explicit PreferencesStore(std::filesystem::path dataDir);
    ~PreferencesStore();

    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;
    PreferencesStore(PreferencesStore&&) = delete;
    PreferencesStore& operator=(PreferencesStore&&) = delete;

    // Backs the store by `dataDir/prefs.json`, creating the directory when missing, and loads the file.
    // Pending changes of a previously opened directory are saved there first. Problems are logged and
    // leave the store empty and usable in memory. `dataDir` is usually DataDirectory::Resolve(...).
    void Open(std::filesystem::path dataDir);

    void SetInt(std::string_view key, int value);
    // Non-finite values have no JSON form; they are refused with a warning and the old value is kept.
    void SetFloat(std::string_view key, float value);
    // Keys and strings must be valid UTF-8 (JSON text is); others are refused with a warning.
    void SetString(std::string_view key, std::string_view value);

    // A missing key, or one holding another type, yields `defaultValue`.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Flushes changes to disk. True when the file now matches memory (including "nothing to write");
    // false when the store has no directory or the write failed (the values stay in memory).
    bool Save();

    // Raised after each successful write by any store, with the file written. The browser keeps files
    // in memory until they are copied to its lasting storage; its backend copies them then.
    static Event<const std::filesystem::path&>& FileWritten();

    // `dataDir/prefs.json`, empty before Open().
    const std::filesystem::path& FilePath() const { return filePath_; }

  private:
    using Value = std::variant<int, float, std::string>;

    void Set(std::string_view key, Value value);
    void Load();
    void ReportFailure(std::string_view problem);

    std::map<std::string, Value, std::less<>> values_;
    std::filesystem::path dataDir_;
    std::filesystem::path filePath_;
    // Changed since the last successful save.
    bool dirty_ = false;
    // `prefs.json` holds values read or written by this store, so a replacement must be synced.
    bool savedOnDisk_ = false;
    // A write problem was already logged; stays quiet until a write succeeds.
    bool failureReported_ = false;
    // The file on disk was not taken in at Open() (unreadable, corrupt, or the directory was not
    // reachable) and could not be moved aside yet. It is moved aside before the first write, so
    // a save never overwrites what the player had.
    std::optional<std::string> pendingSetAside_;
};

}  // namespace engine
