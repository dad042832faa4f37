#include "host/sdl/GlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace QuillHost;

namespace {

// A GL 3.3 core renderer on SDL's off-screen driver (Mesa gives it one
// through EGL); the tests skip where the machine has none.
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("gl test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) GTEST_SKIP() << "no OpenGL window here: " << SDL_GetError();
        std::string why;
        gl_ = GlRenderer::create(window_, why);
        if (!gl_) GTEST_SKIP() << "no OpenGL 3.3 core context here: " << why;
    }
    void TearDown() override {
        gl_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // An opaque picture whose every pixel says which picture and where.
    TextureHandle upload(int width, int height, int seed) {
        std::vector<unsigned char> bgra(size_t(width) * size_t(height) * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                unsigned char* p = &bgra[(size_t(y) * size_t(width) + size_t(x)) * 4];
                p[0] = (unsigned char)(seed * 37 + x);
                p[1] = (unsigned char)(seed * 11 + y);
                p[2] = (unsigned char)(seed + x * y);
                p[3] = 255;
            }
        return gl_->upload(width, height, bgra.data(), width * 4);
    }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<GlRenderer> gl_;
};

} // namespace

// Pictures that stay behind on pages emptied around them are moved onto
// the other pages and the pages given back; every picture left keeps its
// pixels, read through its own handle, whatever its size.
TEST_F(GlRendererTest, ThinPagesAreGivenBackAndEveryPictureKeepsItsPixels) {
    struct Case {
        const char* name;
        int pictures;
        int keepEvery; // one picture in this many stays
        bool mixedSizes;
    };
    const Case cases[] = {
        {"squares, one in four stays", 48, 4, false},
        {"mixed sizes, one in five stays", 500, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(7);
        std::vector<TextureHandle> all;
        for (int i = 0; i < c.pictures; ++i) {
            const int w = c.mixedSizes ? 4 + int(random() % 200) : 250;
            const int h = c.mixedSizes ? 4 + int(random() % 120) : 250;
            all.push_back(upload(w, h, i));
            ASSERT_TRUE(all.back());
        }
        const int pagesBefore = gl_->pageCount();
        ASSERT_GE(pagesBefore, 3);
        std::vector<TextureHandle> kept;
        std::vector<std::vector<unsigned char>> pixels;
        for (int i = 0; i < int(all.size()); ++i) {
            if (i % c.keepEvery != 0) {
                gl_->release(all[size_t(i)]);
                continue;
            }
            kept.push_back(all[size_t(i)]);
            pixels.emplace_back();
            ASSERT_TRUE(gl_->readPicture(kept.back(), pixels.back()));
        }
        int given = 0;
        while (gl_->compactPages()) ++given;
        EXPECT_GT(given, 0);
        EXPECT_EQ(gl_->pageCount(), pagesBefore - given);
        EXPECT_LE(gl_->pageCount(), pagesBefore / 2 + 1);
        for (size_t i = 0; i < kept.size(); ++i) {
            std::vector<unsigned char> now;
            ASSERT_TRUE(gl_->readPicture(kept[i], now)) << "picture " << i;
            EXPECT_TRUE(now == pixels[i]) << "picture " << i << " changed";
            EXPECT_NE(gl_->textureOf(kept[i]), 0u);
        }
        for (TextureHandle& t : kept) gl_->release(t);
        EXPECT_LE(gl_->pageCount(), 1) << "an emptied page is kept only for what comes next";
    }
}

// A page as full as the others stays where it is: nothing is copied for
// nothing.
TEST_F(GlRendererTest, FullPagesAreLeftAlone) {
    std::vector<TextureHandle> all;
    for (int i = 0; i < 40; ++i) all.push_back(upload(250, 250, i));
    ASSERT_GE(gl_->pageCount(), 3);
    const int pages = gl_->pageCount();
    EXPECT_FALSE(gl_->compactPages());
    EXPECT_EQ(gl_->pageCount(), pages);
    for (TextureHandle& t : all) gl_->release(t);
}
