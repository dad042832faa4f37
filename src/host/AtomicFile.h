#pragma once
// Whole-file writes that a crash or power loss cannot tear: the new content
// goes to a uniquely named temporary file beside the target, is flushed to the
// disk, and only then renamed over the target; the folder is flushed last.
// A reader therefore always sees the old content or the new, never a mix.
#include <optional>
#include <string>
#include <string_view>

namespace QuillHost {

class AtomicFile {
public:
    // Replaces `path` with `content`. With keepBackup, the current file (if
    // any) becomes path + ".bak" first, by a hard link, so there is never a
    // moment without a target. False, with a reason in `error`, on failure; the
    // target is then untouched.
    //
    // ToDisk waits until the content and the folder are on the disk; Atomic
    // takes the same temporary file and rename (a killed process still leaves
    // the old content or the new) without waiting for the disk, for a folder
    // that is thrown away after the run.
    enum class Flush { ToDisk, Atomic };
    static bool write(const std::string& path, std::string_view content, bool keepBackup,
                      std::string* error = nullptr, Flush flush = Flush::ToDisk);

    // The whole content of a regular file; none if it is missing, not a regular
    // file, larger than maxReadBytes, or cannot be read.
    static std::optional<std::string> read(const std::string& path, std::string* error = nullptr);

    // True for the names write() gives its temporary files ("<name>.tmp-<hex>").
    static bool isTempFileName(std::string_view fileName);

    // Deletes temporary files a killed writer left in `folder`; returns how many.
    static int sweepTempFiles(const std::string& folder);

    static bool syncFolder(const std::string& folder, std::string* error = nullptr);

    static constexpr size_t maxReadBytes = 64u * 1024u * 1024u;
    static constexpr std::string_view backupSuffix = ".bak";
};

} // namespace QuillHost
