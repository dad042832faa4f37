#pragma once
// The one resource root everything the game loads by path comes from.
// Paths are relative, use '/', carry no extension, and never leave the root.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillHost {

class Resources {
public:
    static Resources& instance();

    void setRoot(std::string root);
    const std::string& root() const { return root_; }

    // First existing regular file among pathWithoutExt + each extension, in
    // order; "" stands for the path as given. None for a missing file or a
    // path that is absolute, holds "..", '\\', NUL or empty segments.
    std::optional<std::string> findFile(std::string_view pathWithoutExt,
                                        std::initializer_list<std::string_view> extensions) const;

    std::optional<std::string> loadText(std::string_view pathWithoutExt,
                                        std::initializer_list<std::string_view> extensions = {".tsv", ".txt",
                                                                                              ".json", ""}) const;

    std::optional<std::vector<unsigned char>> loadBytes(std::string_view pathWithoutExt,
                                                        std::initializer_list<std::string_view> extensions) const;

    // Names of the regular files directly inside a folder of the root,
    // sorted; "" lists the root. Empty for a missing folder or a rejected path.
    std::vector<std::string> listFolder(std::string_view folder) const;

    // True when the path is one we are willing to look up under the root.
    static bool isSafeRelativePath(std::string_view path);

    // QUILL_RESOURCES, else a "resources" folder beside the running binary
    // (or a few levels up, for build trees), else <prefix>/share/quill.
    static std::string defaultRoot();

private:
    Resources();
    std::string root_;
};

} // namespace QuillHost
