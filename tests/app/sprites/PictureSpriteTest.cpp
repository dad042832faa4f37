// Picture recipes: reading them (with errors that say where), painting every
// kind of layer where the recipe puts it, and the same pixels every time.
#include "gen/art/PictureHashes.h"
#include "host/PictureRecipe.h"
#include "host/Resources.h"
#include "host/StrokeFont.h"
#include "host/sdl/PictureSprite.h"
#include "host/sdl/SpriteGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace QuillHost;
namespace fs = std::filesystem;

namespace {

// A resource root of its own holding the recipes a test writes.
class PictureFolder {
public:
    // The old root is saved before it is replaced. The process id in the folder name keeps test
    // programs running side by side apart, and clearing the book drops recipes read under the old
    // root.
    PictureFolder() : saved_(Resources::instance().root()) {
        root_ = fs::temp_directory_path() / ("quill-pictures-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "Pictures");
        Resources::instance().setRoot(root_.string());
        PictureBook::instance().clear();
    }
    // Puts the shared root back before deleting the folder. The error_code form of remove_all
    // reports failure without throwing, as a destructor must not throw.
    ~PictureFolder() {
        Resources::instance().setRoot(saved_);
        PictureBook::instance().clear();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // A copy would delete the folder and reset the root a second time, while the other object
    // still relied on them.
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    // The temporary stream closes at the end of its statement, so the file is complete before the
    // book is cleared. Clearing makes a rewritten recipe count even if its name was read before.
    void write(const std::string& name, const std::string& json) {
        std::ofstream(root_ / "Pictures" / (name + ".json")) << json;
        PictureBook::instance().clear();
    }

private:
    std::string saved_;
    fs::path root_;
};

// For recipes meant to be valid. A failure is recorded and the recipe returned as it stands,
// because ASSERT cannot be used in a function that returns a value.
PictureRecipe parsed(const std::string& json) {
    PictureRecipe r;
    std::vector<std::string> errors;
    EXPECT_TRUE(PictureBook::parse(json, "Pictures/t.json", "t", r, errors)) << (errors.empty() ? "" : errors[0]);
    return r;
}

// The colour at a point of the canvas (0..100 both ways) of a picture drawn
// square at one pixel per unit.
Color at(const SpriteImage& img, float u, float v) {
    // The image has a border of padding on each side, so canvas points are scaled to the inner
    // size and then shifted. With an inner width of 100, u = 50 reads column padding + 50. Both
    // axes use the width, hence the square picture.
    int inner = img.width() - 2 * img.padding;
    return img.at(img.padding + int(u / 100.f * float(inner)), img.padding + int(v / 100.f * float(inner)));
}

// Draws without going through a picture name or a file, and fails the test if drawing reports any
// problem.
SpriteImage draw(const std::string& json, float ppu = 1.f) {
    std::string problem;
    SpriteImage img = PictureSprite::draw(parsed(json), 100.f, 100.f, ppu, &problem);
    EXPECT_TRUE(problem.empty()) << problem;
    return img;
}

// Compares the three colour channels only. Alpha is ignored, so callers that care whether a point
// is covered check it separately.
bool near(Color a, Color b, float tolerance = 0.12f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

// Resolved before any test runs and dereferenced at once, so "red" has to remain a palette name.
const Color kRed = *PicturePalette::resolve("red");

} // namespace

TEST(PictureRecipeTest, BrokenRecipesSayWhereAndWhat) {
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {"{", "line 1"},
        {"[]", "expected a JSON object"},
        {R"({"canvas": [100, 100]})", "layers: a picture needs a list of layers"},
        {R"({"layers": [{"ellipse": [50, 50, 10], "rect": [0, 0, 5, 5]}]})", "layers[0]: a layer has exactly one"},
        {R"({"layers": [{"ellipse": [50, 50]}]})", "layers[0].ellipse: expected [cx, cy, r]"},
        {R"({"layers": [{"polygon": [0, 0, 10, 10]}]})", "layers[0].polygon: needs at least 3 points"},
        {R"({"layers": [{"polygon": [0, 0, 10, 10, 5]}]})", "even count"},
        {R"({"layers": [{"rect": [0, 0, 5, 5], "fill": "mauve"}]})", "layers[0].fill: \"mauve\" is not a palette colour"},
        {R"({"layers": [{"rect": [0, 0, 5, 5], "fill": "$body"}]})", "colour variable \"body\" is not set"},
        {R"({"layers": [{"rect": [0, 0, 5, 5], "fill": "red/x"}]})", "the shade after /"},
        {R"({"layers": [{"rect": [0, 0, 5, 5], "colour": "red"}]})", "layers[0].colour: unknown field"},
        {R"({"layers": [{"rect": [0, 0, 5, 5], "clip": "glass"}]})", "no earlier layer is named \"glass\""},
        {R"({"layers": [{"text": "你好"}]})", "the hand-lettering has no \"你\""},
        {R"({"layers": [{"use": "../secret"}]})", "layers[0].use: expected the name of another picture"},
        {R"({"layers": [{"group": [{"stroke": [0, 0], "width": -1}]}]})", "layers[0].group[0].stroke: needs at least 2"},
        {R"({"layers": [{"rect": [0, 0, 5, 5], "edge": "wavy"}]})", "expected cut, torn or clean"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        PictureRecipe r;
        std::vector<std::string> errors;
        EXPECT_FALSE(PictureBook::parse(c.json, "Pictures/t.json", "t", r, errors));
        // Stops here if there is no message, since errors[0] is read below.
        ASSERT_FALSE(errors.empty());
        // One recipe may give several messages, and any of them may hold the expected words. That
        // same message must also start with the path handed to parse: rfind with position 0 can
        // match only at the very beginning.
        bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(c.expected) != std::string::npos && e.rfind("Pictures/t.json", 0) == 0;
        });
        EXPECT_TRUE(found) << errors[0];
    }
}

TEST(PictureRecipeTest, ColoursComeFromThePaletteHexOrVariablesAndShade) {
    std::map<std::string, std::string> vars = {{"body", "kraft"}};
    EXPECT_EQ(*PicturePalette::resolve("kraft"), Color::fromBytes(0xB9, 0x8E, 0x5E));
    // The variable holds a palette name, not a colour, so this takes two steps: $body to kraft,
    // then kraft to its bytes.
    EXPECT_EQ(*PicturePalette::resolve("$body", &vars), Color::fromBytes(0xB9, 0x8E, 0x5E));
    // Eight hex digits carry alpha last: 0x80 is 128 of 255.
    EXPECT_EQ(*PicturePalette::resolve("#ff000080"), Color(1.f, 0.f, 0.f, 128.f / 255.f));
    // A shade below 1 multiplies the channels: red 0xB9 is 185 / 255 = 0.725, and half of that is
    // 0.363.
    Color dark = *PicturePalette::resolve("$body/0.5", &vars);
    EXPECT_NEAR(dark.r, 0xB9 / 255.f * 0.5f, 1e-4f);
    // A shade above 1 lightens; at 2 the red channel of ink reaches 1, the top of its range.
    Color light = *PicturePalette::resolve("ink/2");
    EXPECT_NEAR(light.r, 1.f, 1e-4f);
    // An unset variable gives an empty result, not a fallback colour.
    EXPECT_FALSE(PicturePalette::resolve("$nobody", &vars));
}

TEST(PictureSpriteTest, EveryKindOfLayerPaintsWhereTheRecipeSaysAndNowhereElse) {
    // Each recipe puts its mark in the middle; the corner of the canvas stays clear.
    const char* recipes[] = {
        R"({"layers": [{"polygon": [40, 40, 60, 40, 60, 60, 40, 60], "fill": "red"}]})",
        R"({"layers": [{"ellipse": [50, 50, 12, 8], "fill": "red"}]})",
        R"({"layers": [{"rect": [38, 40, 24, 20], "corner": 6, "fill": "red", "edge": "torn"}]})",
        R"({"layers": [{"path": [40, 40, 60, 42, 62, 60, 42, 60], "fill": "red", "edge": "clean"}]})",
        R"({"layers": [{"stroke": [30, 50, 70, 50], "colour": "red", "width": 6, "rough": 0}]})",
        R"({"layers": [{"stroke": [30, 44, 50, 50, 70, 44], "smooth": true, "colour": "red", "width": 6, "rough": 0, "taper": [1, 0.3]}]})",
        R"({"layers": [{"text": "W", "at": [50, 50], "size": 30, "colour": "red", "width": 5}]})",
        R"({"layers": [{"tape": [30, 50, 70, 50], "width": 12, "fill": "red"}]})",
        R"({"layers": [{"group": [{"ellipse": [50, 50, 10], "fill": "red"}], "scale": 1.5}]})",
    };
    for (const char* json : recipes) {
        SCOPED_TRACE(json);
        SpriteImage img = draw(json);
        // The middle must be hit for the group too, so its scale has to work about the centre.
        // Scaled by 1.5 about the canvas corner, the circle would move to (75, 75) with radius 15
        // and miss this point.
        EXPECT_TRUE(near(at(img, 50, 50), kRed, 0.2f)) << at(img, 50, 50).r << " " << at(img, 50, 50).g;
        EXPECT_GT(at(img, 50, 50).a, 0.5f);
        // A layer that filled the canvas would pass the check in the middle, so two corners must
        // stay empty as well.
        EXPECT_LT(at(img, 8, 8).a, 0.01f);
        EXPECT_LT(at(img, 92, 8).a, 0.01f);
    }
}

TEST(PictureSpriteTest, PositionRotationAndScaleMoveTheLayer) {
    // A bar along the top, moved down, turned upright, or made longer.
    const std::string bar = R"("rect": [20, 10, 60, 8], "fill": "red", "shadow": 0)";
    // The bar covers x 20 to 80 and y 10 to 18. Moved down by 40 it covers y 50 to 58, so 54 is
    // inside and its old middle, 14, is empty. It has no shadow, which could otherwise leave alpha
    // beside it.
    SpriteImage moved = draw(R"({"layers": [{)" + bar + R"(, "position": [0, 40]}]})");
    EXPECT_GT(at(moved, 50, 54).a, 0.9f);
    EXPECT_LT(at(moved, 50, 14).a, 0.05f);
    // Turned a quarter about its own centre (50, 14), the bar covers x 46 to 54 and reaches down
    // to y 44. So (50, 40) is newly covered and (25, 14), once inside, is clear.
    SpriteImage turned = draw(R"({"layers": [{)" + bar + R"(, "rotation": 90, "pivot": [50, 14]}]})");
    EXPECT_GT(at(turned, 50, 40).a, 0.9f);
    EXPECT_LT(at(turned, 25, 14).a, 0.05f);
    // Half as wide about x = 50, the bar covers x 35 to 65. The point at 24 lay inside the full
    // bar and must now be empty.
    SpriteImage shorter = draw(R"({"layers": [{)" + bar + R"(, "scale": [0.5, 1], "pivot": [50, 14]}]})");
    EXPECT_GT(at(shorter, 50, 14).a, 0.9f);
    EXPECT_LT(at(shorter, 24, 14).a, 0.05f);
}

TEST(PictureSpriteTest, AClippedLayerStaysInsideItsNamedShape) {
    // The circle covers y 30 to 70 and the red rectangle y 50 to 100, so red may show only where
    // they meet. The three points below lie in both, in the circle alone and in the rectangle
    // alone.
    SpriteImage img = draw(R"({"layers": [
        {"ellipse": [50, 50, 20], "fill": "offwhite", "name": "glass", "shadow": 0},
        {"rect": [0, 50, 100, 50], "fill": "red", "clip": "glass", "shadow": 0}]})");
    EXPECT_TRUE(near(at(img, 50, 62), kRed));
    EXPECT_FALSE(near(at(img, 50, 40), kRed));
    EXPECT_LT(at(img, 50, 85).a, 0.05f); // below the glass: the red did not spill
}

TEST(PictureSpriteTest, HalftoneDotsTheShapeInADarkerShade) {
    // Fibres and shadow are turned off so that the dots are what makes the shade vary.
    SpriteImage img = draw(R"({"layers": [{"rect": [10, 10, 80, 80], "fill": "offwhite", "halftone": 6, "shadow": 0, "fibres": 0}]})");
    float lightest = 0.f, darkest = 1.f;
    // Reads a run of pixels and keeps the extremes, because a single point might fall on a dot or
    // between two.
    for (int x = 30; x < 60; ++x) {
        lightest = std::max(lightest, at(img, float(x), 50).g);
        darkest = std::min(darkest, at(img, float(x), 50).g);
    }
    EXPECT_LT(darkest, lightest - 0.1f);
}

TEST(PictureSpriteTest, AUsedPictureTakesTheColoursItIsHanded) {
    PictureFolder folder;
    // The blue here is a default: it holds for a user that hands over no colours.
    folder.write("part", R"({"colours": {"body": "blue"}, "layers": [{"ellipse": [50, 50, 20], "fill": "$body", "shadow": 0}]})");
    folder.write("blue", R"({"layers": [{"use": "part"}]})");
    // The value handed over is itself a variable. "mine" is set only in this picture, so it has to
    // be resolved with the user's colours before the part is drawn.
    folder.write("red", R"({"colours": {"mine": "red"}, "layers": [{"use": "part", "colours": {"body": "$mine"}}]})");
    std::string problem;
    // Generating by name makes the recipes come from the folder, which "use" needs to find the
    // part.
    SpriteImage blue = PictureSprite::generate("blue", 100.f, 100.f, 1.f, &problem);
    EXPECT_TRUE(problem.empty()) << problem;
    SpriteImage red = PictureSprite::generate("red", 100.f, 100.f, 1.f, &problem);
    EXPECT_TRUE(problem.empty()) << problem;
    EXPECT_TRUE(near(at(blue, 50, 50), *PicturePalette::resolve("blue")));
    EXPECT_TRUE(near(at(red, 50, 50), kRed));
}

TEST(PictureSpriteTest, MissingBrokenOrLoopingPicturesStillDrawAndSaySo) {
    PictureFolder folder;
    folder.write("broken", R"({"layers": [{"rect": [0, 0]}]})");
    folder.write("loop_a", R"({"layers": [{"use": "loop_b"}]})");
    // The circle gives this loop something to show: once the nesting is cut off, the remaining
    // layers must still be painted.
    folder.write("loop_b", R"({"layers": [{"use": "loop_a"}, {"ellipse": [50, 50, 5]}]})");
    // Three ways to fail: no such file, a rectangle with two numbers instead of four, and a name
    // that tries to step through folders. Each must report a problem and still return a picture.
    for (const char* name : {"nosuch", "broken", "bad/../name"}) {
        SCOPED_TRACE(name);
        std::string problem;
        SpriteImage img = SpriteGenerator::generate(std::string("pic:") + name, 100.f, 100.f, 1.f, &problem);
        EXPECT_FALSE(problem.empty());
        EXPECT_GT(at(img, 50, 30).a, 0.9f); // the grey stand-in
    }
    std::string problem;
    SpriteImage looped = SpriteGenerator::generate("pic:loop_a", 100.f, 100.f, 1.f, &problem);
    // The loop is reported as nesting that goes too deep. The point checked next belongs to the
    // circle in loop_b, so the rest of the recipe was drawn.
    EXPECT_NE(problem.find("deep"), std::string::npos) << problem;
    EXPECT_GT(at(looped, 50, 50).a, 0.5f);
}

TEST(PictureSpriteTest, TheSameRecipeGivesTheSamePixelsAtDisplaySizeAndTwice) {
    PictureFolder folder;
    // The recipe mixes torn edges, halftone, a tapered dashed stroke, lettering and tape, so a
    // change from run to run in one of them would show in the bytes.
    const std::string json = R"({"layers": [
        {"path": [50, 10, 80, 40, 70, 85, 30, 85, 20, 40], "fill": "kraft", "edge": "torn", "halftone": 4},
        {"stroke": [30, 50, 70, 60], "width": 3, "taper": [1, 0.2], "dash": [6, 3]},
        {"text": "OK", "at": [50, 70], "size": 10, "colour": "danger"},
        {"tape": [20, 20, 50, 15]}]})";
    folder.write("a", json);
    folder.write("b", R"({"layers": [{"ellipse": [50, 50, 30], "fill": "sage", "edge": "torn"}]})");
    auto bytes = [](const char* name, float ppu) { return SpriteGenerator::generate(name, 120.f, 104.f, ppu).toBytes(); };
    auto first = bytes("pic:a", 1.f);
    bytes("pic:b", 1.f); // another picture in between leaves nothing behind
    EXPECT_EQ(first, bytes("pic:a", 1.f));
    // Guards the comparison above: if all pictures came out alike, equal bytes would prove
    // nothing.
    EXPECT_NE(first, bytes("pic:b", 1.f));
    SpriteImage one = SpriteGenerator::generate("pic:a", 120.f, 104.f, 1.f);
    SpriteImage two = SpriteGenerator::generate("pic:a", 120.f, 104.f, 2.f);
    // Only the inner size is compared, since the padding need not double with the scale.
    EXPECT_EQ(two.width() - 2 * two.padding, 2 * (one.width() - 2 * one.padding));
    EXPECT_EQ(two.height() - 2 * two.padding, 2 * (one.height() - 2 * one.padding));
}

// Where the ink of the letter "L" (lettered over x 40..60) lies: the share
// of its ink in the right half of the letter's box.
float inkOnTheRight(const SpriteImage& img) {
    float left = 0.f, right = 0.f;
    // Half-unit steps read a pixel about four times at one pixel per unit. Both halves are
    // weighted alike, so the share is not affected.
    for (float v = 30.f; v < 70.f; v += 0.5f)
        for (float u = 30.f; u < 70.f; u += 0.5f) {
            Color c = at(img, u, v);
            // Ink is darkness times coverage: opaque black counts 1, white or clear counts 0. The
            // red bar in the picture tested below ends at x = 25, outside the sampled square, and
            // so adds nothing.
            float ink = c.a * (1.f - (c.r + c.g + c.b) / 3.f);
            (u < 50.f ? left : right) += ink;
        }
    // The lower bound avoids dividing zero by zero; a picture without ink gives 0.
    return right / std::max(left + right, 1e-6f);
}

TEST(PictureSpriteTest, APictureShownMirroredHasItsLetteringBackToFrontAndTheRestAsItIs) {
    PictureFolder folder;
    folder.write("sign", R"({"layers": [
        {"rect": [5, 5, 20, 90], "fill": "red", "shadow": 0, "fibres": 0},
        {"text": "L", "at": [50, 50], "size": 30, "colour": "ink"}]})");
    std::string problem;
    SpriteImage plain = SpriteGenerator::generate("pic:sign", 100.f, 100.f, 1.f, &problem);
    SpriteImage forMirror = SpriteGenerator::generate("pic:sign:mirrored", 100.f, 100.f, 1.f, &problem);
    EXPECT_TRUE(problem.empty()) << problem;
    // An "L" has most of its ink on the left; back to front, on the right,
    // so the table's mirror shows it the right way round.
    EXPECT_LT(inkOnTheRight(plain), 0.4f);
    // The two limits leave a gap around one half, so lettering spread evenly over its box would
    // fail both checks.
    EXPECT_GT(inkOnTheRight(forMirror), 0.6f);
    // The shapes are not mirrored here: the table does that.
    EXPECT_TRUE(near(at(forMirror, 12, 50), kRed));
    // The bar covers x 5 to 25. Had the shapes been mirrored too, it would lie at 75 to 95 and x =
    // 12 would be empty.
    EXPECT_TRUE(near(at(plain, 12, 50), kRed));
    // The mirrored form must also be repeatable to the byte.
    EXPECT_EQ(SpriteGenerator::generate("pic:sign:mirrored", 100.f, 100.f, 1.f).toBytes(), forMirror.toBytes());
}

TEST(StrokeFontTest, LettersDigitsAndSignsAreThereAndOthersAreNamed) {
    // An empty result means that each character has strokes. The yen sign takes several bytes in
    // UTF-8, so the text has to be read by character, not by byte.
    EXPECT_FALSE(StrokeFont::firstMissing("OVERDUE 100% ¥3.50 - ok?"));
    // The missing character comes back whole, all three bytes of it, so that a message can show
    // it.
    EXPECT_EQ(StrokeFont::firstMissing("A€B"), std::string("€"));
    // One advance for the step from A to B, plus 4 for the last letter itself.
    EXPECT_FLOAT_EQ(StrokeFont::width("AB"), StrokeFont::kAdvance + 4.f);
}

// The shipped gallery draws the same pixels as when its hashes were written
// (tests/fixtures/picture_hashes.txt), whatever build and machine draw it. A
// recipe changed on purpose needs new hashes:
//   build/debug/src/gen/quill-gen-art hashes --scale 0.5 > tests/fixtures/picture_hashes.txt
TEST(PictureGalleryTest, EveryShippedPictureReadsAndDrawsAsItsHashSays) {
    // The root and the book are shared by the whole process, so the old root is kept to be put
    // back at the end.
    const std::string saved = Resources::instance().root();
    Resources::instance().setRoot(QUILL_SOURCE_RESOURCES);
    PictureBook::instance().clear();
    std::ifstream in(std::string(QUILL_TEST_FIXTURES) + "/picture_hashes.txt");
    std::map<std::string, std::string> expected;
    for (std::string name, hash; in >> name >> hash;) expected[name] = hash;
    // If the fixture could not be opened the map would be empty, and since names without a hash
    // are skipped below, nothing would be compared.
    ASSERT_GT(expected.size(), 100u);
    std::vector<std::string> problems;
    auto drawn = QuillGen::PictureHashes::all(0.5f, problems);
    EXPECT_EQ(problems, std::vector<std::string>{});
    std::vector<std::string> changed;
    for (const auto& [name, hash] : drawn) {
        char text[20];
        // Sixteen digits with leading zeros, to match the text in the file; with the closing zero
        // that needs 17 of the 20 bytes.
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
        auto it = expected.find(name);
        // A picture without a recorded hash is not counted as changed, so adding one does not fail
        // the test.
        if (it != expected.end() && it->second != text) changed.push_back(name);
    }
    EXPECT_EQ(changed, std::vector<std::string>{}) << "these pictures draw differently from their hashes";
    // Drawn again in the other order: nothing one picture leaves behind changes another.
    std::reverse(drawn.begin(), drawn.end());
    for (size_t i = 0; i < drawn.size(); i += 9) {
        std::string problem;
        // Size and scale must be the ones used for the hashes, or the pixels could not agree.
        // Every ninth picture of the reversed list is drawn again.
        auto again = SpriteGenerator::generate("pic:" + drawn[i].first, 120.f, 104.f, 0.5f, &problem);
        EXPECT_EQ(QuillGen::PictureHashes::of(again), drawn[i].second) << drawn[i].first;
    }
    Resources::instance().setRoot(saved);
    // Cleared after the root is put back, so that later tests do not get recipes read from the
    // gallery.
    PictureBook::instance().clear();
}
