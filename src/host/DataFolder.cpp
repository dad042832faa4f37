/*
 * Stores named files in one folder and recovers from bad ones. A write checks the name, prepares
 * the folder and runs writeNow, at once or as a job on the StorageWriter; both ways note the
 * outcome in failed_. A read tries the file, then its backup, then the defaults, moving aside what
 * it cannot use. Queued jobs use path_ and flush_ when they run, so methods that change these, or
 * look at the files, flush first.
 */
#include "host/DataFolder.h"

#include "core/Debuger.h"
#include "core/JsonLimits.h"
#include "host/AtomicFile.h"
#include "host/StorageWriter.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QuillHost {
namespace fs = std::filesystem;
using QuillFrameWork::Debuger;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr int kAsideAttempts = 100;

std::string envOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Falls back from HOME to the user's password entry, then to the current directory, so the result
// is never an empty path unless that entry itself is empty.
std::string homeFolder() {
    std::string home = envOrEmpty("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

// lstat does not follow links, so a dangling link counts as existing and its name is not taken for
// a free one. A failed lstat counts as absent, whatever the cause.
bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// UTC and exact only to the second: two calls within one second give the same text, which is why
// moveAside can add a counter.
std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Names may come from anywhere; keep control bytes out of the log.
std::string printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Without the cast, bytes of 0x80 and up would be negative where char is signed, and UTF-8
        // names would turn into question marks.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return out;
}

} // namespace

// The environment is looked at on the first call only; later changes to it do not move this
// folder.
DataFolder& DataFolder::instance() {
    static DataFolder folder(defaultPath());
    return folder;
}

DataFolder::DataFolder(std::string path) : path_(std::move(path)) {}

DataFolder::~DataFolder() { flush(); }

// A queued job holds its full file path but still reads path_ in syncFolder, so the queue must be
// empty before path_ changes. Clearing prepared_ makes the next ensure() create and sweep the new
// folder.
void DataFolder::setPath(std::string path) {
    flush();
    path_ = std::move(path);
    prepared_ = false;
}

void DataFolder::setWritesInBackground(bool on) {
    if (on == writesInBackground()) return;
    if (on)
        writer_ = std::make_unique<StorageWriter>();
    else
        writer_.reset(); // runs what waits, then ends its thread
}

void DataFolder::flush() const {
    if (writer_) writer_->flush();
}

// Does not wait for the queue: a write still pending does not count yet. Entries are full paths,
// so after setPath a name refers to the new folder's file.
bool DataFolder::lastWriteFailed(std::string_view name) const {
    std::lock_guard lock(failedMutex_);
    return failed_.count(filePath(name)) > 0;
}

// Runs on the writer thread for background writes while the main thread may ask lastWriteFailed,
// hence the lock.
void DataFolder::noteWrite(const std::string& file, bool ok) {
    std::lock_guard lock(failedMutex_);
    if (ok)
        failed_.erase(file);
    else
        failed_.insert(file);
}

std::string DataFolder::defaultPath() {
    std::string dir = envOrEmpty("QUILL_DATA_DIR");
    if (!dir.empty()) return dir;
    std::string xdg = envOrEmpty("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask; QUILL_DATA_DIR above is taken as
    // given.
    if (!xdg.empty() && xdg.front() == '/') return (fs::path(xdg) / "quill").string();
    return (fs::path(homeFolder()) / ".local" / "share" / "quill").string();
}

bool DataFolder::ensure() {
    if (prepared_) return true;
    std::error_code ec;
    fs::create_directories(path_, ec);
    // The folder's presence decides, not the error code of the creation: an existing folder is
    // fine, a plain file at that path is not.
    if (!fs::is_directory(path_, ec)) {
        Debuger::LogError("Storage: cannot create the data folder \"" + path_ + "\"");
        return false;
    }
    // Sweeps once per path, before this object's first write there. A later sweep could take the
    // temporary file of a write in progress.
    AtomicFile::sweepTempFiles(path_);
    prepared_ = true;
    return true;
}

// With '/' and the two dot names refused, filePath always names an entry directly inside the
// folder.
bool DataFolder::isValidName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    return true;
}

std::string DataFolder::filePath(std::string_view name) const { return (fs::path(path_) / std::string(name)).string(); }

bool DataFolder::exists(std::string_view name) const {
    if (!isValidName(name)) return false;
    flush();
    return pathExists(filePath(name));
}

// The writer thread reads flush_ without a lock, so waiting jobs finish before it changes.
void DataFolder::setDurable(bool durable) {
    flush();
    flush_ = durable ? AtomicFile::Flush::ToDisk : AtomicFile::Flush::Atomic;
}

void DataFolder::syncFolder() const {
    if (flush_ == AtomicFile::Flush::ToDisk) AtomicFile::syncFolder(path_);
}

bool DataFolder::moveAside(const std::string& file, const std::string& reason) {
    const std::string base = file + ".bad-" + timeStamp();
    // Tries the plain name first, then "-1", "-2" up to "-99". The existence check matters because
    // rename would silently replace an earlier file kept under that name.
    for (int n = 0; n < kAsideAttempts; ++n) {
        std::string aside = n == 0 ? base : base + "-" + std::to_string(n);
        if (pathExists(aside)) continue;
        if (::rename(file.c_str(), aside.c_str()) != 0) break;
        syncFolder();
        Debuger::LogError("Storage: \"" + file + "\" is unusable (" + reason + "); kept it as \"" + aside + "\"");
        return true;
    }
    Debuger::LogError("Storage: \"" + file + "\" is unusable (" + reason + ") and could not be moved aside");
    return false;
}

bool DataFolder::write(std::string_view name, std::string_view content, const Validator& isGood) {
    if (!isValidName(name)) {
        Debuger::LogError("Storage: refused to write a file named \"" + printable(name) + "\"");
        return false;
    }
    if (!ensure()) return false;
    const std::string file = filePath(name);
    if (writer_) {
        // The job owns copies of the text and the validator, since the caller's view may be gone
        // when it runs. In this mode isGood runs on the writer thread, so it must not touch state
        // the main thread changes.
        writer_->submit(file, [this, file, text = std::string(content), isGood] {
            noteWrite(file, writeNow(file, text, isGood));
        });
        return true;
    }
    bool ok = writeNow(file, content, isGood);
    noteWrite(file, ok);
    return ok;
}

bool DataFolder::writeNow(const std::string& file, std::string_view content, const Validator& isGood) {
    bool keepBackup = true;
    // Without a validator the current file is not inspected and becomes the backup as it is.
    if (isGood && pathExists(file)) {
        auto current = AtomicFile::read(file);
        if (!current || !isGood(*current)) {
            // As the backup it would push out the last good version; set it
            // aside instead, and back it up only if that fails.
            keepBackup = !moveAside(file, current ? "invalid content" : "unreadable");
        }
    }
    std::string error;
    if (!AtomicFile::write(file, content, keepBackup, &error, flush_)) {
        Debuger::LogError("Storage: could not save \"" + file + "\": " + error);
        return false;
    }
    return true;
}

DataFolder::ReadResult DataFolder::read(std::string_view name, const Validator& isGood, std::string_view defaults) {
    ReadResult result{std::string(defaults), Source::Defaults};
    if (!isValidName(name)) {
        Debuger::LogError("Storage: refused to read a file named \"" + printable(name) + "\"");
        return result;
    }
    // Lets queued writes land first, so a read after a write sees the new content.
    flush();
    // The result is ignored on purpose: with no folder, both existence checks below fail and the
    // defaults are returned.
    ensure();
    const std::string file = filePath(name);
    const std::string backup = file + std::string(AtomicFile::backupSuffix);
    auto usable = [&](const std::string& path, std::string* why) -> std::optional<std::string> {
        std::string error;
        auto content = AtomicFile::read(path, &error);
        if (!content) {
            *why = error;
            return std::nullopt;
        }
        if (isGood && !isGood(*content)) {
            *why = "invalid content";
            return std::nullopt;
        }
        return content;
    };

    bool fileLeftInPlace = false;
    if (pathExists(file)) {
        std::string why;
        if (auto content = usable(file, &why)) return {std::move(*content), Source::File};
        // True when the bad file could not be moved. The backup's content is then still returned,
        // but not written over that file.
        fileLeftInPlace = !moveAside(file, why);
    }
    if (pathExists(backup)) {
        std::string why;
        if (auto content = usable(backup, &why)) {
            if (!fileLeftInPlace) {
                std::string error;
                // Passes false for keepBackup, so the restore leaves the good backup alone. If the
                // restore fails, the content is returned all the same.
                if (AtomicFile::write(file, *content, false, &error, flush_))
                    Debuger::LogWarning("Storage: restored \"" + file + "\" from its backup");
                else
                    Debuger::LogError("Storage: could not restore \"" + file + "\" from its backup: " + error);
            }
            return {std::move(*content), Source::Backup};
        }
        moveAside(backup, why);
    }
    return result;
}

// Removing a file that is not there is no error, so this returns true when nothing existed. The
// backup is tried even if the first removal fails; otherwise a later read could bring the file
// back from it.
bool DataFolder::remove(std::string_view name) {
    if (!isValidName(name)) return false;
    flush();
    const std::string file = filePath(name);
    std::error_code ec;
    fs::remove(file, ec);
    bool ok = !ec;
    fs::remove(file + std::string(AtomicFile::backupSuffix), ec);
    ok = ok && !ec;
    syncFolder();
    return ok;
}

std::string DataFolder::withBom(std::string_view text) {
    if (hasBom(text)) return std::string(text);
    std::string out(kBom);
    out.append(text);
    return out;
}

std::string_view DataFolder::skipBom(std::string_view text) { return hasBom(text) ? text.substr(kBom.size()) : text; }

// substr stops at the end of the text, so one shorter than the mark simply compares unequal.
bool DataFolder::hasBom(std::string_view text) { return text.substr(0, kBom.size()) == kBom; }

// The limits are checked before the parser sees the text. With exceptions turned off, bad JSON
// comes back as a discarded value, so it gives false instead of throwing.
bool DataFolder::isJsonObject(std::string_view text) {
    std::string_view body = skipBom(text);
    if (!QuillFrameWork::JsonLimits::check(body).empty()) return false;
    auto parsed = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    return !parsed.is_discarded() && parsed.is_object();
}

} // namespace QuillHost
