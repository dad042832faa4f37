#include "host/sdl/FontChain.h"
#include "host/sdl/SdlDrawDevice.h"
#include "host/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <vector>

using namespace QuillHost;

namespace {

class SdlTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_Init(0);
        TTF_Init();
        fonts_ = new FontChain();
    }
    static void TearDownTestSuite() {
        delete fonts_;
        TTF_Quit();
        SDL_Quit();
    }

    struct Layout {
        int width = 0, height = 0;
        float offsetX = 0.f, offsetY = 0.f;
        // Rows that hold ink, as [first, last] runs.
        std::vector<std::pair<int, int>> inkRows;
        std::vector<int> rowRight; // rightmost ink of each run of rows
        int inkRight = 0;
        bool hasRed = false;
    };

    Layout layout(TextDrawRequest r) {
        SdlDrawDevice layoutOnly(nullptr);
        SdlText text(layoutOnly, *fonts_);
        Layout out;
        SDL_Surface* s = text.layoutSurface(r, out.offsetX, out.offsetY);
        if (!s) return out;
        out.width = s->w;
        out.height = s->h;
        SDL_LockSurface(s);
        bool inRun = false;
        for (int y = 0; y < s->h; ++y) {
            bool ink = false;
            int right = 0;
            const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                Uint32 p = row[x];
                if ((p >> 24) > 128) {
                    ink = true;
                    right = std::max(right, x);
                    out.inkRight = std::max(out.inkRight, x);
                    if (((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) < 80) out.hasRed = true;
                }
            }
            if (ink && !inRun) {
                out.inkRows.push_back({y, y});
                out.rowRight.push_back(0);
            }
            if (ink) {
                out.inkRows.back().second = y;
                out.rowRight.back() = std::max(out.rowRight.back(), right);
            }
            inRun = ink;
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        return out;
    }

    static TextDrawRequest request(std::string text, float width, float size = 20.f) {
        TextDrawRequest r;
        r.text = std::move(text);
        r.size = size;
        r.rectWidth = width;
        r.rectHeight = 100.f;
        r.color = Color(0.1f, 0.1f, 0.1f);
        r.alignment = TextAlignment::UpperLeft;
        return r;
    }

    static FontChain* fonts_;
};

FontChain* SdlTextTest::fonts_ = nullptr;

} // namespace

TEST_F(SdlTextTest, EachCharacterFindsAFontThatHasIt) {
    ASSERT_TRUE(fonts_->hasFace(FontFace::WenKai)) << "fonts-lxgw-wenkai is missing";
    ASSERT_TRUE(fonts_->hasFace(FontFace::DejaVu)) << "fonts-dejavu-core is missing";
    EXPECT_EQ(fonts_->faceFor(FontFamily::Hand, U'A'), FontFace::WenKai);
    EXPECT_EQ(fonts_->faceFor(FontFamily::Hand, U'夜'), FontFace::WenKai);
    EXPECT_EQ(fonts_->faceFor(FontFamily::Sans, U'夜'), FontFace::MicroHei);
    // Not in the handwriting font: the chain falls through to DejaVu.
    EXPECT_EQ(fonts_->faceFor(FontFamily::Hand, U'☺'), FontFace::DejaVu);
    EXPECT_EQ(FontChain::familyOf("number"), FontFamily::Sans);
    EXPECT_EQ(FontChain::familyOf("default"), FontFamily::Hand);
}

TEST_F(SdlTextTest, ChineseWrapsBetweenCharactersAndEnglishBetweenWords) {
    Layout oneLine = layout(request("第一夜", 300.f));
    ASSERT_EQ(oneLine.inkRows.size(), 1u);
    Layout chinese = layout(request("桌上的剪纸一张张醒了过来", 100.f));
    EXPECT_GE(chinese.inkRows.size(), 3u);
    EXPECT_LE(chinese.inkRight, 100);
    Layout english = layout(request("The clippings on the desk wake", 110.f));
    EXPECT_GE(english.inkRows.size(), 3u);
    EXPECT_LE(english.inkRight, 110);
    // A word longer than the line is cut rather than spilling over.
    Layout longWord = layout(request("Supercalifragilistic", 60.f));
    EXPECT_GE(longWord.inkRows.size(), 2u);
    EXPECT_LE(longWord.inkRight, 60);
}

TEST_F(SdlTextTest, ClosingPunctuationNeverStartsALine) {
    int charWidth = layout(request("国国", 0.f)).inkRight / 2;
    ASSERT_GT(charWidth, 5);
    // Four characters fit on a line; the comma takes the fourth with it.
    // (Boxed characters, so each line is one run of inked rows.)
    Layout l = layout(request("国图圆团，", float(charWidth * 4 + charWidth / 2)));
    ASSERT_EQ(l.inkRows.size(), 2u);
    EXPECT_GT(l.rowRight[1], charWidth) << "the second line holds more than the comma";
    EXPECT_LT(l.rowRight[0], charWidth * 3 + charWidth / 2) << "the first line holds three characters";
}

TEST_F(SdlTextTest, RichTextColoursAndNewlinesShow) {
    Layout plain = layout(request("ab", 200.f));
    EXPECT_FALSE(plain.hasRed);
    Layout red = layout(request("a<color=#ff0000>b</color>", 200.f));
    EXPECT_TRUE(red.hasRed);
    Layout lines = layout(request("a\nb\n\nc", 200.f));
    EXPECT_EQ(lines.inkRows.size(), 3u);
    EXPECT_GT(lines.height, plain.height * 3);
}

TEST_F(SdlTextTest, AlignmentPlacesTheBlockInItsRectangle) {
    TextDrawRequest r = request("x", 200.f);
    r.rectHeight = 100.f;
    r.alignment = TextAlignment::LowerRight;
    Layout l = layout(r);
    EXPECT_FLOAT_EQ(l.offsetY, 100.f - float(l.height));
    EXPECT_FLOAT_EQ(l.offsetX, 0.f); // the block spans the width; lines align inside it
    EXPECT_GT(l.inkRight, 180);
    r.alignment = TextAlignment::MiddleCenter;
    Layout c = layout(r);
    EXPECT_FLOAT_EQ(c.offsetY, (100.f - float(c.height)) / 2.f);
    EXPECT_NEAR(c.inkRight, 100, 15);
}

TEST_F(SdlTextTest, TextIsDrawnAtThePhysicalPixelSize) {
    TextDrawRequest r = request("夜", 0.f);
    Layout one = layout(r);
    r.pixelScale = 2.f;
    Layout two = layout(r);
    EXPECT_NEAR(two.inkRight, one.inkRight * 2, 3);
    EXPECT_NEAR(float(two.height), float(one.height) * 2.f, 3.f);
}

TEST_F(SdlTextTest, TooLongATextShrinksToFitItsRectangle) {
    // A card name a little too wide for its slip, and a heart's "10/10" on
    // its tag: smaller, whole, inside; without the flag the word is cut.
    struct Case {
        const char* text;
        float width, height;
    };
    for (const Case& c : {Case{"Misprinted", 80.f, 24.f}, Case{"10<size=16>/10</size>", 40.f, 40.f},
                          Case{"逾期账单的最后通知", 110.f, 30.f}}) {
        TextDrawRequest r = request(c.text, c.width, 24.f);
        r.rectHeight = c.height;
        Layout fitted = layout(r);
        EXPECT_EQ(fitted.inkRows.size(), 1u) << c.text;
        EXPECT_LE(fitted.inkRight, int(c.width)) << c.text;
        float w = 0.f, h = 0.f;
        SdlDrawDevice layoutOnly(nullptr);
        SdlText text(layoutOnly, *fonts_);
        text.measure(r, w, h);
        EXPECT_LE(w, c.width) << c.text;
        EXPECT_LE(h, c.height) << c.text;
        EXPECT_GT(w, c.width * 0.6f) << c.text << ": shrunk no more than needed";
    }
    TextDrawRequest cut = request("Misprinted", 80.f, 24.f);
    cut.rectHeight = 24.f;
    cut.shrinkToFit = false;
    EXPECT_GE(layout(cut).inkRows.size(), 2u);
}

// Every size a text is laid out at opens a font (a Chinese one holds some
// 100 KiB): past a few, the sizes used least lately are closed at the end of
// the frame, and a text at a closed size comes out as it did before.
TEST_F(SdlTextTest, FontSizesUsedLeastLatelyAreClosedAndOpenAgainTheSame) {
    SdlDrawDevice layoutOnly(nullptr);
    SdlText text(layoutOnly, *fonts_);
    const Layout first = layout(request("夜班 Night shift", 400.f, 20.f));
    for (int size = 10; size < 60; ++size) layout(request("夜班 Night shift", 400.f, float(size)));
    EXPECT_GT(fonts_->openCount(), FontChain::kKeptSizes);
    text.endFrame(1);
    EXPECT_LE(fonts_->openCount(), FontChain::kKeptSizes);
    const Layout again = layout(request("夜班 Night shift", 400.f, 20.f));
    EXPECT_EQ(again.width, first.width);
    EXPECT_EQ(again.height, first.height);
    EXPECT_EQ(again.inkRows, first.inkRows);
}
