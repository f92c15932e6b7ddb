/*
 * Gives a test its own directory on disk, plus small helpers to read, write and list files there.
 * The constructor creates the directory and the destructor removes it, so the object must outlive
 * whatever still uses the path. The static helpers take full paths and work on files outside it
 * too.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace engine::testing_support {

// A fresh directory under the test temp dir, removed with everything in it when the test ends.
class TestDirectory {
  public:
    TestDirectory() {
        std::string pattern = ::testing::TempDir() + "fistfall-services-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated
        // copy.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed for " << pattern;
            return;
        }
        path_ = buffer.data();
    }
    ~TestDirectory() {
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would share the path, and the first one destroyed would delete the directory under
    // the other.
    TestDirectory(const TestDirectory&) = delete;
    TestDirectory& operator=(const TestDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    // A file that cannot be opened reads as an empty string.
    static std::string ReadText(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteText(const std::filesystem::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        ASSERT_TRUE(out.good()) << "cannot write test file " << file;
    }

    // Names of the entries directly inside the directory, sorted.
    std::vector<std::string> Entries() const { return Entries(path_); }
    static std::vector<std::string> Entries(const std::filesystem::path& dir) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace engine::testing_support
