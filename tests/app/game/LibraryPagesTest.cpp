#include "host/sdl/LibraryPages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace QuillHost;

// The C and C++ libraries run this very test: their code given back, it is
// mapped again as it runs, and nothing it does changes.
TEST(LibraryPagesTest, CodeLetGoComesBackOnUse) {
#ifdef __linux__
    EXPECT_GE(LibraryPages::releaseCode("libc.so"), 1);
    EXPECT_GE(LibraryPages::releaseCode("libstdc++"), 1);
    char text[32] = {};
    std::snprintf(text, sizeof text, "%d-%s", 42, "still");
    EXPECT_EQ(std::string(text), "42-still");
#endif
    EXPECT_EQ(LibraryPages::releaseCode("libNoSuchLibrary"), 0);
    EXPECT_EQ(LibraryPages::releaseCode(""), 0);
}
