#include "host/sdl/TextureAtlas.h"

#include <gtest/gtest.h>

#include <random>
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
        EXPECT_FALSE(atlas.free(a.shelf, a.x, a.w));
        EXPECT_FALSE(atlas.free(b.shelf, b.x, b.w));
    }
    EXPECT_LT(atlas.used(), 0.8f);
    EXPECT_EQ(atlas.live(), 1);
    // The last picture let go empties the page: it starts over at the corner.
    EXPECT_TRUE(atlas.free(keep.shelf, keep.x, keep.w));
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

// Texts that change every frame share a shelf with pictures that stay (a
// card's name beside its number tag): the places they are let go from are
// taken again, so the shelf never moves on and the page does not fill up.
TEST(TextureAtlasTest, PlacesLetGoBetweenPicturesThatStayAreTakenAgain) {
    TextureAtlas atlas(256, 2);
    Placed left{0, 0, 20, 24, -1}, right{0, 0, 20, 24, -1};
    ASSERT_TRUE(atlas.place(left.w, left.h, left.x, left.y, left.shelf));
    std::vector<Placed> changing(3, Placed{0, 0, 40, 24, -1});
    for (Placed& p : changing) ASSERT_TRUE(atlas.place(p.w, p.h, p.x, p.y, p.shelf));
    ASSERT_TRUE(atlas.place(right.w, right.h, right.x, right.y, right.shelf));
    const float used = atlas.used();
    std::mt19937 random(3);
    for (int frame = 0; frame < 1000; ++frame) {
        for (const Placed& p : changing) EXPECT_FALSE(atlas.free(p.shelf, p.x, p.w));
        for (Placed& p : changing) {
            p = {0, 0, 10 + int(random() % 31), 18 + int(random() % 7), -1};
            ASSERT_TRUE(atlas.place(p.w, p.h, p.x, p.y, p.shelf)) << "frame " << frame;
            EXPECT_EQ(p.shelf, left.shelf) << "frame " << frame;
            EXPECT_FALSE(overlap(p, left, 1) || overlap(p, right, 1)) << "frame " << frame;
        }
        EXPECT_FALSE(overlap(changing[0], changing[1], 1) || overlap(changing[1], changing[2], 1) ||
                     overlap(changing[0], changing[2], 1));
    }
    EXPECT_EQ(atlas.used(), used);
    EXPECT_EQ(atlas.live(), 5);
}

// A shelf emptied in the middle of the page takes a lower picture and the
// rest of its height stays free for others; an emptied top shelf gives its
// height back.
TEST(TextureAtlasTest, EmptiedShelvesAreCutToSizeJoinedAndGivenBack) {
    TextureAtlas atlas(256, 2);
    Placed low{0, 0, 50, 20, -1}, tall{0, 0, 50, 80, -1}, top{0, 0, 50, 30, -1};
    ASSERT_TRUE(atlas.place(low.w, low.h, low.x, low.y, low.shelf));
    ASSERT_TRUE(atlas.place(tall.w, tall.h, tall.x, tall.y, tall.shelf));
    ASSERT_TRUE(atlas.place(top.w, top.h, top.x, top.y, top.shelf));
    const float full = atlas.used();
    EXPECT_FALSE(atlas.free(tall.shelf, tall.x, tall.w));
    // Two pictures of 30 rows fit where the 80-row one was, one above the other.
    Placed a{0, 0, 220, 30, -1}, b{0, 0, 220, 30, -1};
    ASSERT_TRUE(atlas.place(a.w, a.h, a.x, a.y, a.shelf));
    ASSERT_TRUE(atlas.place(b.w, b.h, b.x, b.y, b.shelf));
    EXPECT_EQ(a.y, tall.y);
    EXPECT_EQ(b.y, tall.y + 32);
    EXPECT_EQ(atlas.used(), full);
    // Let go of the top one and those below it: the page's height comes back
    // down to the first shelf.
    EXPECT_FALSE(atlas.free(top.shelf, top.x, top.w));
    EXPECT_FALSE(atlas.free(a.shelf, a.x, a.w));
    EXPECT_FALSE(atlas.free(b.shelf, b.x, b.w));
    EXPECT_FLOAT_EQ(atlas.used(), 22.f / 256.f);
    Placed big{0, 0, 250, 200, -1};
    ASSERT_TRUE(atlas.place(big.w, big.h, big.x, big.y, big.shelf));
    EXPECT_EQ(big.y, 22);
}
