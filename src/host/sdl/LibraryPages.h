#pragma once
// Lets go of a shared library's code pages that this process has touched.
//
// LLVM (the JIT compiler behind Mesa's software rasteriser) runs static
// constructors spread over its whole 100 MB of code when it is loaded; the
// pages they touched stay counted in the game's memory though they never
// run again. Released, they stay in the system's file cache, and whatever
// runs again is mapped back on its first use.
#include <string_view>

namespace QuillHost {

class LibraryPages {
public:
    // Gives back the pages of the read-only code mappings of the libraries
    // whose file name starts with `fileNamePrefix`; how many mappings (0
    // where there is none, or off Linux).
    static int releaseCode(std::string_view fileNamePrefix);
    // Bytes of those mappings in this process's memory now (0 off Linux).
    static long long residentCode(std::string_view fileNamePrefix);
};

} // namespace QuillHost
