/*
 * Replaces a file by writing a sibling under a temporary name and renaming it over the target, so
 * the target's name leads to either the old data or the new. A write runs in a fixed order:
 * temporary file, optional backup of the current target, rename, then a flush of the folder if the
 * caller wants the disk to hold it. Failures come back as false or an empty optional with a reason
 * in the caller's string. Reading is capped in size, and a sweep recognises leftovers purely by
 * the shape of their names, so name making and name checking must change together.
 */
#include "host/AtomicFile.h"

#include "core/Debuger.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QuillHost {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempMarker = ".tmp-";
constexpr int kTempHexDigits = 16;
constexpr int kNameAttempts = 16;

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Reads errno, so call it right after the failed call, before any close or unlink can overwrite
// the value.
std::string errnoText(const std::string& what, const std::string& path) {
    return what + " \"" + path + "\": " + std::strerror(errno);
}

std::string folderOf(const std::string& path) {
    // "data/save.json" gives "data"; a bare "save.json" has an empty parent and gives ".", which
    // can be opened for the folder flush.
    std::string folder = fs::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

// Unique enough across processes and threads: the pid, a per-process counter
// and random bits, all folded into hex digits.
std::string tempPathFor(const std::string& path) {
    static std::atomic<unsigned long long> counter{0};
    // One generator per thread, because the engine has no locking of its own; the counter is
    // shared and therefore atomic.
    static thread_local std::mt19937_64 bits{std::random_device{}()};
    unsigned long long value = bits() ^ (static_cast<unsigned long long>(::getpid()) << 40) ^ counter.fetch_add(1);
    char hex[kTempHexDigits + 1];
    // Fills from the right, one hex digit per four bits: a value ending in 0x3a puts 'a' in
    // hex[15] and '3' in hex[14]. Leading zeros stay, so the suffix has the fixed length that
    // isTempFileName checks.
    for (int i = kTempHexDigits - 1; i >= 0; --i) {
        hex[i] = "0123456789abcdef"[value & 0xf];
        value >>= 4;
    }
    hex[kTempHexDigits] = '\0';
    return path + std::string(kTempMarker) + hex;
}

bool writeAll(int fd, std::string_view content) {
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        // A write may take only part of the data, so the loop moves on by what was accepted; an
        // interrupted call is repeated from the same place.
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Writes and flushes a fresh temporary file beside `path`; returns its name.
std::optional<std::string> writeTemp(const std::string& path, std::string_view content, std::string* error,
                                     AtomicFile::Flush flush) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string temp = tempPathFor(path);
        // O_EXCL makes creation fail if the name exists, so another writer's file is never opened;
        // a clash just draws a new name.
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            setError(error, errnoText("cannot create", temp));
            return std::nullopt;
        }
        bool ok = writeAll(fd, content);
        if (!ok) setError(error, errnoText("cannot write", temp));
        // The content must reach the disk before the rename does, or a power loss could leave the
        // new name on incomplete data.
        if (ok && flush == AtomicFile::Flush::ToDisk && ::fsync(fd) != 0) {
            ok = false;
            setError(error, errnoText("cannot flush", temp));
        }
        // Closing can still report a write error. An earlier error keeps its own message, since
        // this one is set only while ok holds.
        if (::close(fd) != 0 && ok) {
            ok = false;
            setError(error, errnoText("cannot close", temp));
        }
        if (!ok) {
            ::unlink(temp.c_str());
            return std::nullopt;
        }
        return temp;
    }
    setError(error, "no free temporary name beside \"" + path + "\"");
    return std::nullopt;
}

// path.bak takes the current content of path. A hard link shares the old
// data instead of copying it; a copy is the fallback where links are refused.
bool backUp(const std::string& path, std::string* error, AtomicFile::Flush flush) {
    struct stat st {};
    // lstat does not follow links, so a symbolic link at path is refused below as not regular.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return true; // nothing to keep yet
        setError(error, errnoText("cannot inspect", path));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        setError(error, "\"" + path + "\" is not a regular file");
        return false;
    }
    const std::string backup = path + std::string(AtomicFile::backupSuffix);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // link() cannot replace an existing file, so the link is made under a temporary name and
        // then renamed over the previous backup.
        std::string link = tempPathFor(backup);
        if (::link(path.c_str(), link.c_str()) == 0) {
            if (::rename(link.c_str(), backup.c_str()) == 0) return true;
            setError(error, errnoText("cannot rename backup", link));
            ::unlink(link.c_str());
            return false;
        }
        if (errno == EEXIST) continue;
        // These three mean that a hard link is not possible here, so the code falls through to
        // copying; other errors end the backup.
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) {
            setError(error, errnoText("cannot link backup of", path));
            return false;
        }
        auto old = AtomicFile::read(path, error);
        // keepBackup is false here, which stops the copy from making a backup of the backup.
        return old && AtomicFile::write(backup, *old, false, error, flush);
    }
    setError(error, "no free temporary name beside \"" + backup + "\"");
    return false;
}

} // namespace

bool AtomicFile::write(const std::string& path, std::string_view content, bool keepBackup, std::string* error,
                       Flush flush) {
    auto temp = writeTemp(path, content, error, flush);
    if (!temp) return false;
    // The backup comes after the new content is complete, so a failed write leaves the previous
    // backup alone. The rename below gives path a new file, and the linked backup keeps the old
    // data.
    if (keepBackup && !backUp(path, error, flush)) {
        ::unlink(temp->c_str());
        return false;
    }
    if (::rename(temp->c_str(), path.c_str()) != 0) {
        setError(error, errnoText("cannot rename over", path));
        ::unlink(temp->c_str());
        return false;
    }
    return flush == Flush::Atomic || syncFolder(folderOf(path), error);
}

std::optional<std::string> AtomicFile::read(const std::string& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, errnoText("cannot open", path));
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::string> result;
    if (::fstat(fd, &st) != 0) {
        setError(error, errnoText("cannot inspect", path));
    } else if (!S_ISREG(st.st_mode)) {
        setError(error, "\"" + path + "\" is not a regular file");
    } else if (static_cast<unsigned long long>(st.st_size) > maxReadBytes) {
        setError(error, "\"" + path + "\" is too large");
    } else {
        std::string text;
        text.reserve(static_cast<size_t>(st.st_size));
        char buffer[16384];
        // Only reaching the end of the file sets result; an error or an oversized file leaves it
        // empty, so partial text is never returned.
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                setError(error, errnoText("cannot read", path));
                break;
            }
            if (n == 0) {
                result = std::move(text);
                break;
            }
            text.append(buffer, static_cast<size_t>(n));
            // Checked again while reading, because the file may have grown since fstat.
            if (text.size() > maxReadBytes) {
                setError(error, "\"" + path + "\" is too large");
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

bool AtomicFile::isTempFileName(std::string_view fileName) {
    // The last marker counts, and something must stand before it: "save.json.tmp-0123456789abcdef"
    // passes, while the same name with capital hex digits or without "save.json" does not.
    size_t at = fileName.rfind(kTempMarker);
    if (at == std::string_view::npos || at == 0) return false;
    std::string_view digits = fileName.substr(at + kTempMarker.size());
    if (digits.size() != static_cast<size_t>(kTempHexDigits)) return false;
    for (char c : digits) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Call it while no write is under way in the folder: a name does not tell a live temporary file
// from an abandoned one. Subfolders are not entered, and a folder that cannot be opened gives 0.
int AtomicFile::sweepTempFiles(const std::string& folder) {
    int swept = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Kept apart from ec, so trouble with one file does not end the walk.
        std::error_code fileError;
        if (!isTempFileName(name) || !it->is_regular_file(fileError)) continue;
        if (fs::remove(it->path(), fileError)) {
            ++swept;
            QuillFrameWork::Debuger::LogWarning("Storage: removed unfinished temporary file \"" + it->path().string() +
                                                "\" left by an interrupted write");
        }
    }
    return swept;
}

bool AtomicFile::syncFolder(const std::string& folder, std::string* error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, errnoText("cannot open folder", folder));
        return false;
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot flush folders
    if (!ok) setError(error, errnoText("cannot flush folder", folder));
    ::close(fd);
    return ok;
}

} // namespace QuillHost
