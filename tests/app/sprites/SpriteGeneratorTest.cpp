/*
 * Draws pictures from their names alone and judges them by their pixels: opacity, mean colour,
 * contrast and size. The generator tests hand SpriteGenerator::generate a name, a width and height
 * and a scale; the image that comes back measures the scaled piece plus img.padding pixels on each
 * side, so positions and size checks have to allow for that margin. An optional string receives a
 * complaint when the name is unknown, and a drawing comes back even then. The last two tests leave
 * the generator aside and check SpriteMask, a grid of coverage values, for exact edges and for a
 * blur that loses nothing. The tests share only the small averaging helpers, no state.
 */
#include "host/ColorContrast.h"
#include "host/sdl/MarkSprite.h"
#include "host/sdl/SpriteGenerator.h"
#include "host/sdl/SpriteMask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace QuillHost;

namespace {

// Mean colour of the middle of the piece.
Color middle(const SpriteImage& img) {
    // Alpha is averaged like the other channels and does not weight them, so clear pixels pull the
    // mean colour towards whatever they store.
    Color sum(0.f, 0.f, 0.f, 0.f);
    int n = 0;
    // Integer bounds pick the central fifth of each axis: an image 100 pixels wide is read from x
    // = 40 to 59. The image must be at least 2 pixels each way, because a size of 1 gives an empty
    // range and n would stay 0.
    for (int y = img.height() * 2 / 5; y < img.height() * 3 / 5; ++y)
        for (int x = img.width() * 2 / 5; x < img.width() * 3 / 5; ++x) {
            Color c = img.at(x, y);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
            ++n;
        }
    return {sum.r / float(n), sum.g / float(n), sum.b / float(n), sum.a / float(n)};
}

// The weights add up to 1, so white gives 1 and black 0 whatever the alpha; the thresholds in the
// tests below are on that scale.
float luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Mean colour where a 150 x 200 card face letters its name (the top band).
Color nameBand(const SpriteImage& img) {
    Color sum(0.f, 0.f, 0.f, 0.f);
    int n = 0;
    // Reads 26 rows of 110 columns, counted from the piece's own corner by skipping the margin.
    // The offsets are plain pixels, so the helper fits only a card drawn 150 x 200 at scale 1,
    // where it leaves 20 pixels free at the left and right.
    for (int y = img.padding + 10; y < img.padding + 36; ++y)
        for (int x = img.padding + 20; x < img.padding + 130; ++x) {
            Color c = img.at(x, y);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
            ++n;
        }
    return {sum.r / float(n), sum.g / float(n), sum.b / float(n), sum.a / float(n)};
}

} // namespace

// Two separate calls must agree byte for byte, so the drawing may depend on nothing but its
// arguments: no clock, no running random state. The third name differs in one letter and must
// still give another picture.
TEST(SpriteGeneratorTest, TheSameNameAlwaysGivesTheSamePicture) {
    auto a = SpriteGenerator::generate("paper:enemy:rat", 60.f, 80.f, 1.f).toBytes();
    auto b = SpriteGenerator::generate("paper:enemy:rat", 60.f, 80.f, 1.f).toBytes();
    auto other = SpriteGenerator::generate("paper:enemy:cat", 60.f, 80.f, 1.f).toBytes();
    EXPECT_EQ(a, b);
    // Equal sizes are required first, so that the difference found next lies in the pixels and not
    // merely in the length.
    ASSERT_EQ(a.size(), other.size());
    EXPECT_NE(a, other);
}

TEST(SpriteGeneratorTest, EveryKnownNameDrawsAnOpaquePieceWithARoomForItsShadow) {
    const char* names[] = {"paper:plain", "paper:card", "paper:kraft:a", "paper:newsprint:b", "paper:black:c",
                           "paper:mind:d", "paper:enemy:e", "paper:special:f", "paper:boss:g", "paper:temp:h",
                           "paper:slip:i", "paper:torn:j", "paper:tag:k", "paper:disc:l", "paper:shield:m",
                           "paper:bubble:n", "cut:heart", "cut:eye", "cut:mouth", "cut:handL", "cut:handR",
                           "cut:monster:o", "cut:blade", "cut:club", "cut:bottle", "cut:chest", "cut:figure",
                           "cut:grey", "clock:idle", "clock:tick", "paper:card_reverse_2", "paper:tag_round_clock_red",
                           "paper:tag_hurt", "paper:hit_burst", "paper:boss_life", "paper:effect_fire",
                           "paper:silhouette_none", "silhouette:old_sword"};
    // (Marks without paper are checked below.)
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Declared inside the loop so that a complaint about one name cannot be counted against
        // the next.
        std::string problem;
        SpriteImage img = SpriteGenerator::generate(name, 80.f, 100.f, 1.5f, &problem);
        EXPECT_TRUE(problem.empty()) << problem;
        // A margin is needed for the corner check below: with padding 0 the pixel at (0, 0) would
        // belong to the paper itself.
        ASSERT_GT(img.padding, 0);
        // At scale 1.5 the 80 x 100 piece becomes 120 x 150 pixels, and the margin is added on
        // both sides of each axis.
        EXPECT_EQ(img.width(), 120 + 2 * img.padding);
        EXPECT_EQ(img.height(), 150 + 2 * img.padding);
        // The lamp is at the upper left: that corner of the margin stays clear.
        EXPECT_FLOAT_EQ(img.at(0, 0).a, 0.f);
        // Paper fills its rectangle; a silhouette at least part of the middle.
        EXPECT_GT(middle(img).a, std::string(name).starts_with("paper:") ? 0.9f : 0.3f);
    }
}

TEST(SpriteGeneratorTest, MarksAreInkOnAClearBackground) {
    for (const char* name : {"paper:pencil_circle", "paper:recommend_ring", "paper:notch_lost"}) {
        SCOPED_TRACE(name);
        std::string problem;
        SpriteImage img = SpriteGenerator::generate(name, 60.f, 40.f, 1.f, &problem);
        EXPECT_TRUE(problem.empty());
        // A ring: clear in the middle, ink on the way round.
        EXPECT_LT(img.at(img.width() / 2, img.height() / 2).a, 0.1f);
        // Finds the strongest ink on the middle row. That row crosses the left and right side of a
        // ring, so a drawn ring must show up here although the centre pixel is clear.
        float most = 0.f;
        for (int x = 0; x < img.width(); ++x) most = std::max(most, img.at(x, img.height() / 2).a);
        EXPECT_GT(most, 0.15f);
    }
}

TEST(SpriteGeneratorTest, FilmDustAndScratchesAreSmallMarks) {
    for (const char* name : {"paper:dust:1", "paper:scratch:1"}) {
        SCOPED_TRACE(name);
        std::string problem;
        SpriteImage img = SpriteGenerator::generate(name, 20.f, 60.f, 1.f, &problem);
        EXPECT_TRUE(problem.empty());
        // Adds up alpha instead of counting pixels, so two half-covered edge pixels weigh as much
        // as one solid one.
        float inked = 0.f;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) inked += img.at(x, y).a;
        // The share is taken over the whole image, margin included. Its lower limit proves that
        // something was drawn, the upper one that the mark did not fill its rectangle.
        float share = inked / float(img.width() * img.height());
        EXPECT_GT(share, 0.005f);
        EXPECT_LT(share, 0.3f);
    }
}

// Every splash and stain the effect templates name is red ink on a clear
// ground: some of the rectangle stained, the corners left clear.
TEST(SpriteGeneratorTest, BloodIsRedInkThatLeavesTheCornersClear) {
    for (const char* name : {"paper:blood_littleblood", "paper:blood_stabblood5s", "paper:blood_floor_b3",
                             "paper:blood_floor_s7", "paper:blood_face2"}) {
        SCOPED_TRACE(name);
        std::string problem;
        SpriteImage img = SpriteGenerator::generate(name, 140.f, 98.f, 1.f, &problem);
        EXPECT_TRUE(problem.empty()) << problem;
        // Colour is summed weighted by alpha, so the stored colour of a clear pixel has no say.
        // The sum called other takes the stronger of green and blue at each pixel, which makes the
        // test harder to pass than an average would.
        float inked = 0.f, red = 0.f, other = 0.f;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                Color c = img.at(x, y);
                inked += c.a;
                red += c.a * c.r;
                other += c.a * std::max(c.g, c.b);
            }
        float share = inked / float(img.width() * img.height());
        EXPECT_GT(share, 0.03f);
        EXPECT_LT(share, 0.6f);
        // Ink of (0.6, 0.1, 0.1) would pass, since 0.6 is more than 3 x 0.1, while (0.6, 0.3, 0.1)
        // would not, since 3 x 0.3 is 0.9.
        EXPECT_GT(red, 3.f * other) << "red ink";
        EXPECT_FLOAT_EQ(img.at(0, 0).a, 0.f);
        EXPECT_FLOAT_EQ(img.at(img.width() - 1, img.height() - 1).a, 0.f);
    }
    std::string problem;
    // The picture is dropped here; only the complaint counts. The number 8 has a known prefix, so
    // the generator must check the whole name and not just its beginning.
    SpriteGenerator::generate("paper:blood_floor_b8", 140.f, 98.f, 1.f, &problem);
    EXPECT_FALSE(problem.empty()) << "only the stains the templates name are known";
}

TEST(SpriteGeneratorTest, TapeAndSlotsLetTheDeskShowThrough) {
    // Limits are on the mean alpha of the middle: the tape may hide a good part of what lies
    // below, the slot less than half of it.
    EXPECT_LT(middle(SpriteGenerator::generate("paper:tape:x", 60.f, 20.f, 1.f)).a, 0.8f);
    EXPECT_LT(middle(SpriteGenerator::generate("paper:slot:x", 150.f, 200.f, 1.f)).a, 0.5f);
}

TEST(SpriteGeneratorTest, CardBacksFollowTheirRoleNumber) {
    Color mind = middle(SpriteGenerator::generate("paper:card_back_1", 150.f, 200.f, 1.f));
    Color enemy = middle(SpriteGenerator::generate("paper:card_back_2", 150.f, 200.f, 1.f));
    Color special = middle(SpriteGenerator::generate("paper:card_back_3", 150.f, 200.f, 1.f));
    Color boss = middle(SpriteGenerator::generate("paper:card_back_4", 150.f, 200.f, 1.f));
    // The number 9 stands for one outside the four roles; it has to fall back to light paper
    // instead of borrowing a role's colour.
    Color other = middle(SpriteGenerator::generate("paper:card_back_9", 150.f, 200.f, 1.f));
    EXPECT_GT(mind.b, mind.r);          // pale blue
    EXPECT_GT(enemy.r, enemy.g + 0.2f); // rust red
    EXPECT_GT(special.g, special.r);    // sage green
    EXPECT_LT(luma(boss), 0.25f);       // black card
    EXPECT_GT(luma(other), 0.8f);       // off-white
}

TEST(SpriteGeneratorTest, TheRedNameOfAnEnemyCardReadsOnItsFrame) {
    // A worry's name is lettered in the card views' danger red (200, 0, 0); on bare
    // rust paper it all but vanished, so the frame gives it a pale slip.
    const Color dangerRed = Color::fromBytes(200, 0, 0);
    // Drawn at 150 x 200 and scale 1 because nameBand counts its offsets in those pixels.
    Color band = nameBand(SpriteGenerator::generate("paper:card_back_2", 150.f, 200.f, 1.f));
    EXPECT_GT(contrastRatio(band, dangerRed), 4.f);
    EXPECT_GT(middle(SpriteGenerator::generate("paper:card_back_2", 150.f, 200.f, 1.f)).r, 0.5f); // still rust below
}

TEST(SpriteGeneratorTest, APieceIsDrawnAtThePixelSizeAskedFor) {
    SpriteImage small = SpriteGenerator::generate("paper:plain:x", 100.f, 50.f, 1.f);
    SpriteImage big = SpriteGenerator::generate("paper:plain:x", 100.f, 50.f, 2.f);
    // Taking the margin off both sides leaves the piece alone: 100 pixels wide at scale 1 and 200
    // at scale 2. The margin has to double as well, or the piece would sit elsewhere in proportion
    // to its image.
    EXPECT_EQ(big.width() - 2 * big.padding, 2 * (small.width() - 2 * small.padding));
    EXPECT_EQ(big.padding, 2 * small.padding);
}

// A soft light is stretched over its rectangle from a few pixels: bright in
// the middle, fading to nothing at its rim.
TEST(SpriteGeneratorTest, ASoftLightIsMadeWithFewPixels) {
    SpriteImage glow = SpriteGenerator::generate("paper:glow:lamp", 760.f, 620.f, 2.f);
    // The asked scale of 2 is multiplied by the glow density, so the expected size is worked out
    // from the same constant the drawing uses and follows it when it changes. Rounding is to the
    // nearest pixel.
    const float ppu = 2.f * MarkSprite::kGlowDensity;
    EXPECT_EQ(glow.width() - 2 * glow.padding, int(std::lround(760.f * ppu)));
    EXPECT_EQ(glow.height() - 2 * glow.padding, int(std::lround(620.f * ppu)));
    EXPECT_GT(glow.at(glow.width() / 2, glow.height() / 2).a, 0.95f);
    // One pixel inside the left edge at half height, and two pixels inside the corner below, the
    // light must already be exactly 0; any rest would show as a hard border once the image is
    // stretched.
    EXPECT_FLOAT_EQ(glow.at(glow.padding + 1, glow.height() / 2).a, 0.f);
    EXPECT_FLOAT_EQ(glow.at(glow.padding + 2, glow.padding + 2).a, 0.f);
}

TEST(SpriteGeneratorTest, NamesItDoesNotKnowStillDrawAndSaySo) {
    for (const char* name : {"paper:nosuch", "cut:nosuch", "desk:nosuch", "bogus"}) {
        SCOPED_TRACE(name);
        std::string problem;
        SpriteImage img = SpriteGenerator::generate(name, 40.f, 40.f, 1.f, &problem);
        EXPECT_FALSE(problem.empty());
        EXPECT_FALSE(img.empty());
        EXPECT_GT(middle(img).a, 0.9f);
    }
    // The question is answered from the name alone, without drawing: a texture path is not a
    // generated name, a prefixed one is.
    EXPECT_FALSE(SpriteGenerator::isGeneratedName("Textures/card"));
    EXPECT_TRUE(SpriteGenerator::isGeneratedName("paper:card_back_3"));
}

TEST(SpriteGeneratorTest, TheDeskIsOpaqueAndNeverHuge) {
    // At scale 3 the desk would be 3840 pixels wide, so the width limit of the generator is what
    // the next line compares against.
    SpriteImage desk = SpriteGenerator::generate("desk:wood:night", 1280.f, 720.f, 3.f);
    EXPECT_LE(desk.width(), SpriteGenerator::kMaxDeskWidth);
    EXPECT_EQ(desk.padding, 0);
    // Looks at a coarse grid instead of each pixel. ASSERT ends the test at the first clear spot,
    // so one fault does not print a line for each sample.
    for (int y = 0; y < desk.height(); y += 37)
        for (int x = 0; x < desk.width(); x += 41) ASSERT_FLOAT_EQ(desk.at(x, y).a, 1.f);
    // Lit in the middle, darker at the edges.
    EXPECT_GT(luma(middle(desk)), luma(desk.at(2, 2)) * 1.5f);
}

TEST(SpriteMaskTest, PolygonEdgesAreAntiAliased) {
    SpriteMask m(10, 10);
    // The square runs from 2.5 to 7.5, cutting its border pixels in half: pixel (2, 5) is half
    // covered, corner pixel (2, 2) a quarter.
    m.fillPolygon({{2.5f, 2.5f}, {7.5f, 2.5f}, {7.5f, 7.5f}, {2.5f, 7.5f}});
    EXPECT_FLOAT_EQ(m.at(5, 5), 1.f);
    EXPECT_NEAR(m.at(2, 5), 0.5f, 0.01f);
    EXPECT_NEAR(m.at(2, 2), 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(m.at(0, 0), 0.f);
    // The coverage must add up to the true area of 5 x 5: 16 full pixels, 16 halves along the
    // sides and 4 quarters at the corners give 16 + 8 + 1 = 25.
    float area = 0.f;
    for (float v : m.data()) area += v;
    EXPECT_NEAR(area, 25.f, 0.01f);
}

TEST(SpriteMaskTest, BlurSpreadsButKeepsTheAmount) {
    SpriteMask m(40, 40);
    // The disc lies 14 pixels from each border, which leaves the blur room to spread; coverage
    // pushed over the border would be missing from the sum.
    m.fillEllipse(20.f, 20.f, 6.f, 6.f);
    SpriteMask b = m.blurred(3);
    float before = 0.f, after = 0.f;
    for (float v : m.data()) before += v;
    for (float v : b.data()) after += v;
    EXPECT_NEAR(after, before, before * 0.01f);
    // The disc ends at y = 26, so anything found at y = 28 was carried there by the blur. In
    // return even the centre, 6 pixels inside the rim, must have given some away.
    EXPECT_GT(b.at(20, 28), 0.f);
    EXPECT_LT(b.at(20, 20), 1.f);
}
