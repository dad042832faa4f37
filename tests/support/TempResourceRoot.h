#pragma once
// A resource root of its own for a test program: a fixture's Data folder
// beside the game's shipped folders (templates and the like), linked, not
// copied; removed when it goes.
//
//     static TempResourceRoot root("skills", QUILL_TEST_FIXTURES "/skills/Data");
//     QuillHost::Resources::instance().setRoot(root.path().string());
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>

class TempResourceRoot {
public:
    TempResourceRoot(const std::string& tag, const std::filesystem::path& data,
                     std::initializer_list<const char*> shipped = {"Prefabs"}) {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / ("quill-" + tag + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary resource root");
        root_ = pattern;
        fs::create_directory_symlink(data, root_ / "Data");
        for (const char* folder : shipped)
            fs::create_directory_symlink(fs::path(QUILL_SOURCE_RESOURCES) / folder, root_ / folder);
    }
    ~TempResourceRoot() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempResourceRoot(const TempResourceRoot&) = delete;
    TempResourceRoot& operator=(const TempResourceRoot&) = delete;

    const std::filesystem::path& path() const { return root_; }

private:
    std::filesystem::path root_;
};
