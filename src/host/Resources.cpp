/*
 * Finds and reads resource files below a single root folder. The shared instance picks its root on
 * first use through defaultRoot, and setRoot can replace it later. File lookups check the path's
 * text first and then try the extensions in the caller's order. Text and byte loads both go
 * through findFile, so they agree on which file wins, and folder listing applies the same path
 * check.
 */
#include "host/Resources.h"

#include "core/Debuger.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#ifndef QUILL_INSTALL_PREFIX
#define QUILL_INSTALL_PREFIX "/usr/local"
#endif

namespace QuillHost {
namespace fs = std::filesystem;

namespace {

constexpr int kLevelsToWalkUp = 4;

bool isDirectory(const fs::path& p) {
    std::error_code ec;
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception, so probing candidates needs no try block.
    return fs::is_directory(p, ec);
}

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Follows the Linux /proc link to the running binary. Where that link can't be read the result is
// empty, and defaultRoot goes straight to the install prefix.
fs::path executableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // Copying an empty file sets a failure flag on out, not on in, so it still loads as an empty
    // string rather than as none.
    if (in.bad()) return std::nullopt;
    return out.str();
}

// Paths come from tables and scripts; keep odd bytes out of the log.
std::string printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return out;
}

} // namespace

Resources& Resources::instance() {
    static Resources resources;
    return resources;
}

Resources::Resources() : root_(defaultRoot()) {}

void Resources::setRoot(std::string root) { root_ = std::move(root); }

std::string Resources::defaultRoot() {
    if (const char* env = std::getenv("QUILL_RESOURCES"); env && *env) return env;
    fs::path folder = executableFolder();
    if (!folder.empty()) {
        fs::path probe = folder;
        // Tries the binary's own folder and up to four above it. From /w/build/x/bin the probes
        // are /w/build/x/bin, /w/build/x, /w/build, /w and /, each with "resources" added.
        for (int i = 0; i <= kLevelsToWalkUp && !probe.empty(); ++i) {
            if (isDirectory(probe / "resources")) return (probe / "resources").string();
            // The parent of "/" is "/" itself, so stop instead of probing it again.
            if (probe == probe.parent_path()) break;
            probe = probe.parent_path();
        }
        // Starts from folder, since probe has moved up by now: /opt/q/bin gives
        // /opt/q/share/quill.
        fs::path installed = folder.parent_path() / "share" / "quill";
        if (isDirectory(installed)) return installed.string();
    }
    return (fs::path(QUILL_INSTALL_PREFIX) / "share" / "quill").string();
}

bool Resources::isSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" start becomes 2, equal to the size, and the
    // empty last segment is rejected. For "a" start becomes 2, past the size of 1, and the loop
    // ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::findFile(std::string_view pathWithoutExt,
                                               std::initializer_list<std::string_view> extensions) const {
    if (!isSafeRelativePath(pathWithoutExt)) {
        QuillFrameWork::Debuger::LogWarning("Resources: rejected path \"" + printable(pathWithoutExt) + "\"");
        return std::nullopt;
    }
    for (std::string_view ext : extensions) {
        // Extensions are joined on after the path check, so one holding a slash could add segments
        // that were never checked.
        if (ext.find('/') != std::string_view::npos || ext.find('\0') != std::string_view::npos) continue;
        fs::path candidate = fs::path(root_) / (std::string(pathWithoutExt) + std::string(ext));
        if (isRegularFile(candidate)) return candidate.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view pathWithoutExt,
                                               std::initializer_list<std::string_view> extensions) const {
    auto file = findFile(pathWithoutExt, extensions);
    if (!file) return std::nullopt;
    return readWholeFile(*file);
}

std::optional<std::vector<unsigned char>> Resources::loadBytes(
    std::string_view pathWithoutExt, std::initializer_list<std::string_view> extensions) const {
    auto text = loadText(pathWithoutExt, extensions);
    if (!text) return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

std::vector<std::string> Resources::listFolder(std::string_view folder) const {
    std::vector<std::string> names;
    if (!folder.empty() && !isSafeRelativePath(folder)) return names;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(root_) : fs::path(root_) / std::string(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (isRegularFile(it->path())) names.push_back(it->path().filename().string());
    }
    // Directory iteration has no set order; sorting gives callers the same list on each run.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace QuillHost
