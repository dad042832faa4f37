#pragma once
// The persistent data folder: save files and the key-value store live here.
// Files are named without folders ("Config", "AutoSave"). Every write is
// atomic and keeps the previous good version as "<name>.bak"; a file that
// cannot be read is moved aside as "<name>.bad-<time>" and logged, then the
// backup is tried, then the caller's defaults. Called from the main thread
// only; with writes in the background, the writing itself happens on one
// writer thread (StorageWriter), in order, and every read, removal or change
// of folder waits for the writes before it.
#include "host/AtomicFile.h"

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace QuillHost {

class StorageWriter;

class DataFolder {
public:
    // Tells whether a file's content is usable (for example "a JSON object").
    using Validator = std::function<bool(std::string_view content)>;

    enum class Source { File, Backup, Defaults };
    struct ReadResult {
        std::string content;
        Source source = Source::Defaults;
    };

    static DataFolder& instance();
    explicit DataFolder(std::string path);
    // Writes still waiting are done first.
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // QUILL_DATA_DIR, else $XDG_DATA_HOME/quill, else ~/.local/share/quill.
    static std::string defaultPath();

    const std::string& path() const { return path_; }
    void setPath(std::string path);

    // Creates the folder when missing; the first time, also removes the
    // temporary files of writes that were cut short.
    bool ensure();

    // A plain file name: not empty, no '/', no control characters, not "." or "..".
    static bool isValidName(std::string_view name);
    std::string filePath(std::string_view name) const;
    bool exists(std::string_view name) const;

    // Replaces the file atomically and durably. The current version is kept
    // as "<name>.bak" when it passes `isGood` (or always, without one); one
    // that fails it is moved aside instead, so it is not lost either.
    // In the background: true once handed to the writer (a refused name is
    // still false at once); a write that then fails is logged and shows in
    // lastWriteFailed().
    bool write(std::string_view name, std::string_view content, const Validator& isGood = nullptr);

    // The game writes in the background so that no save stalls a frame;
    // tests and tools write at once unless they ask. Turning it off flushes.
    void setWritesInBackground(bool on);
    bool writesInBackground() const { return writer_ != nullptr; }
    // Returns once every write handed in so far is on the disk.
    void flush() const;
    // Durable (the default): each write waits for the disk, as a player's
    // saves must. A folder thrown away after the run (the runner's) keeps
    // the writes atomic but leaves the flushing to the system.
    void setDurable(bool durable);
    bool durable() const { return flush_ == AtomicFile::Flush::ToDisk; }
    // Did the last write of this file fail (in the background)? A later
    // write that succeeds clears it.
    bool lastWriteFailed(std::string_view name) const;

    // Writes in the background while it lives, then flushes and goes back.
    class BackgroundWrites {
    public:
        explicit BackgroundWrites(DataFolder& folder) : folder_(folder), was_(folder.writesInBackground()) {
            folder_.setWritesInBackground(true);
        }
        ~BackgroundWrites() { folder_.setWritesInBackground(was_); }
        BackgroundWrites(const BackgroundWrites&) = delete;
        BackgroundWrites& operator=(const BackgroundWrites&) = delete;

    private:
        DataFolder& folder_;
        bool was_;
    };

    // The file's content when it reads and passes `isGood`; else the backup
    // (restored as the file); else `defaults`. Never throws.
    ReadResult read(std::string_view name, const Validator& isGood, std::string_view defaults = {});

    // Deletes the file and its backup.
    bool remove(std::string_view name);

    // Save files are UTF-8 with a byte-order mark; readers skip it.
    static std::string withBom(std::string_view text);
    static std::string_view skipBom(std::string_view text);
    static bool hasBom(std::string_view text);

    // Validator for JSON saves: a JSON object, byte-order mark allowed.
    static bool isJsonObject(std::string_view text);

private:
    bool moveAside(const std::string& file, const std::string& reason);
    bool writeNow(const std::string& file, std::string_view content, const Validator& isGood);
    void noteWrite(const std::string& file, bool ok);
    void syncFolder() const;
    std::string path_;
    AtomicFile::Flush flush_ = AtomicFile::Flush::ToDisk;
    bool prepared_ = false;
    mutable std::mutex failedMutex_;
    std::set<std::string, std::less<>> failed_; // full paths
    // Last, so it is the first to go: its thread still uses the rest.
    std::unique_ptr<StorageWriter> writer_;
};

} // namespace QuillHost
