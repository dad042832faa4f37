#include "host/sdl/LibraryPages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace QuillHost;

// The C and C++ libraries run this very test: their code given back, it is
// mapped again as it runs, and nothing it does changes.
TEST(LibraryPagesTest, CodeLetGoComesBackOnUse) {
#ifdef __linux__
    const long long held = LibraryPages::residentCode("libc.so");
    EXPECT_GT(held, 0);
    EXPECT_GE(LibraryPages::releaseCode("libc.so"), 1);
    EXPECT_LT(LibraryPages::residentCode("libc.so"), held);
    EXPECT_GE(LibraryPages::releaseCode("libstdc++"), 1);
    char text[32] = {};
    std::snprintf(text, sizeof text, "%d-%s", 42, "still");
    EXPECT_EQ(std::string(text), "42-still");
    EXPECT_GT(LibraryPages::residentCode("libc.so"), 0) << "what runs is back";
#endif
    EXPECT_EQ(LibraryPages::residentCode("libNoSuchLibrary"), 0);
    EXPECT_EQ(LibraryPages::releaseCode("libNoSuchLibrary"), 0);
    EXPECT_EQ(LibraryPages::releaseCode(""), 0);
}
