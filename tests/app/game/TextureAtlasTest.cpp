#include "host/sdl/TextureAtlas.h"

#include <gtest/gtest.h>

#include <vector>

using QuillHost::TextureAtlas;

namespace {

struct Placed {
    int x, y, w, h, shelf;
};

bool overlap(const Placed& a, const Placed& b, int gap) {
    return a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap && b.y < a.y + a.h + gap;
}

} // namespace

TEST(TextureAtlasTest, PicturesOfMixedSizesNeverOverlapAndStayOnThePage) {
    TextureAtlas atlas(256, 2);
    const int sizes[][2] = {{60, 20}, {10, 10}, {100, 40}, {30, 22}, {250, 5}, {1, 1}, {64, 64}, {40, 18}, {90, 33}};
    std::vector<Placed> placed;
    for (int round = 0; round < 4; ++round)
        for (auto [w, h] : sizes) {
            Placed p{0, 0, w, h, -1};
            if (!atlas.place(w, h, p.x, p.y, p.shelf)) continue;
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.x + w, 256);
            EXPECT_LE(p.y + h, 256);
            for (const Placed& q : placed) EXPECT_FALSE(overlap(p, q, 1)) << w << "x" << h << " at " << p.x << "," << p.y;
            placed.push_back(p);
        }
    EXPECT_GT(placed.size(), 20u);
    EXPECT_EQ(atlas.live(), int(placed.size()));
    int x = 0, y = 0, shelf = 0;
    EXPECT_FALSE(atlas.place(300, 10, x, y, shelf)) << "wider than the page";
}

// A counter's text changes every frame: the room its old pictures took is
// taken again once they are all let go, so the page does not fill up.
TEST(TextureAtlasTest, AShelfWhosePicturesAreAllLetGoIsReused) {
    TextureAtlas atlas(128, 2);
    Placed keep{0, 0, 30, 60, -1};
    ASSERT_TRUE(atlas.place(30, 60, keep.x, keep.y, keep.shelf));
    for (int frame = 0; frame < 1000; ++frame) {
        Placed a{0, 0, 20, 16, -1}, b{0, 0, 20, 16, -1};
        ASSERT_TRUE(atlas.place(20, 16, a.x, a.y, a.shelf)) << "frame " << frame;
        ASSERT_TRUE(atlas.place(20, 16, b.x, b.y, b.shelf)) << "frame " << frame;
        EXPECT_FALSE(overlap(a, keep, 1));
        EXPECT_FALSE(atlas.free(a.shelf));
        EXPECT_FALSE(atlas.free(b.shelf));
    }
    EXPECT_LT(atlas.used(), 0.8f);
    EXPECT_EQ(atlas.live(), 1);
    // The last picture let go empties the page: it starts over at the corner.
    EXPECT_TRUE(atlas.free(keep.shelf));
    int x = -1, y = -1, shelf = -1;
    ASSERT_TRUE(atlas.place(50, 50, x, y, shelf));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(TextureAtlasTest, AFullPageSaysSo) {
    TextureAtlas atlas(64, 2);
    int x = 0, y = 0, shelf = 0, placed = 0;
    while (atlas.place(30, 30, x, y, shelf)) ++placed;
    EXPECT_EQ(placed, 4);
    EXPECT_FALSE(atlas.place(30, 30, x, y, shelf));
}
