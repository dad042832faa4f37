#include "host/sdl/LibraryPages.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#ifdef __linux__
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace QuillHost {

namespace {

#ifdef __linux__
// Calls `each(start, end)` for the read-only code mappings of the libraries
// whose file name starts with the prefix.
void forEachCodeMapping(std::string_view fileNamePrefix, const std::function<void(unsigned long, unsigned long)>& each) {
    if (fileNamePrefix.empty()) return;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        // start-end perms offset device inode path
        unsigned long start = 0, end = 0;
        char perms[5] = {};
        int pathAt = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx %4s %*s %*s %*s %n", &start, &end, perms, &pathAt) < 3 || pathAt <= 0)
            continue;
        // Only code that is never written: dropping it loses nothing, the
        // file has the same bytes.
        if (std::string_view(perms) != "r-xp") continue;
        std::string_view path = std::string_view(line).substr(size_t(pathAt));
        std::string_view file = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
        if (path.empty() || path.front() != '/' || !file.starts_with(fileNamePrefix)) continue;
        each(start, end);
    }
}
#endif

} // namespace

int LibraryPages::releaseCode(std::string_view fileNamePrefix) {
    int released = 0;
#ifdef __linux__
    forEachCodeMapping(fileNamePrefix, [&](unsigned long start, unsigned long end) {
        if (madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0) ++released;
    });
#else
    (void)fileNamePrefix;
#endif
    return released;
}

long long LibraryPages::residentCode(std::string_view fileNamePrefix) {
    long long bytes = 0;
#ifdef __linux__
    // /proc/self/pagemap: one 64-bit word per page of our address space,
    // bit 63 set when the page is in our memory.
    const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pagemap < 0) return 0;
    const long page = sysconf(_SC_PAGESIZE);
    std::vector<uint64_t> words;
    forEachCodeMapping(fileNamePrefix, [&](unsigned long start, unsigned long end) {
        words.resize((end - start) / (unsigned long)page);
        const ssize_t want = ssize_t(words.size() * sizeof(uint64_t));
        if (pread(pagemap, words.data(), size_t(want), off_t(start / (unsigned long)page * sizeof(uint64_t))) != want) return;
        for (uint64_t w : words)
            if (w >> 63) bytes += page;
    });
    ::close(pagemap);
#else
    (void)fileNamePrefix;
#endif
    return bytes;
}

} // namespace QuillHost
