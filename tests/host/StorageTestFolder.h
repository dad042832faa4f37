/*
 * Gives a test a real directory under the system's temporary folder, with small helpers to plant,
 * read and list files without the code under test.
 */
#pragma once
// A fresh, private folder per test, removed afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace QuillHostTest {

// The path is built from the test's name and the process id, so a second object alive in the same
// test would wipe the first one's files.
class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("quill-") + (info ? info->test_suite_name() : "t") + "-" +
                           (info ? info->name() : "t") + "-" + std::to_string(::getpid());
        // Parameterized tests have slashes in their names, which would create nested folders.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / name;
        // Clears leftovers of an aborted run that had the same process id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder twice.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    void put(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    std::string get(const std::string& name) const {
        // A missing file reads as an empty string; use has to tell the two apart.
        std::ifstream in(path_ / name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    bool has(const std::string& name) const { return std::filesystem::exists(path_ / name); }
    std::vector<std::string> namesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::string n = entry.path().filename().string();
            if (n.rfind(prefix, 0) == 0) names.push_back(n);
        }
        // Directory iteration has no defined order, and tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

} // namespace QuillHostTest
