#include "host/sdl/LibraryPages.h"

#include <cstdio>
#include <fstream>
#include <string>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace QuillHost {

int LibraryPages::releaseCode(std::string_view fileNamePrefix) {
    int released = 0;
#ifdef __linux__
    if (fileNamePrefix.empty()) return 0;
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
        if (madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0) ++released;
    }
#else
    (void)fileNamePrefix;
#endif
    return released;
}

} // namespace QuillHost
