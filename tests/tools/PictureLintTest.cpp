// quill-sim lint on card pictures: a picture or portrait without its animation
// set or recipe, and a recipe that does not read, are errors at the card's cell;
// two different cards with one picture are noted.
#include "tools/LintCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A private copy of the good fixture set that a test can damage before it lints it. The folder
// name holds only the process id, so two live objects in one process would share a folder: the
// second constructor would wipe the first one's files, and either destructor would delete the
// other's. Build one at a time. Copying is deleted for the same reason.
class PictureSet {
public:
    PictureSet() : root_(fs::temp_directory_path() / ("quill-picture-lint-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        fs::copy(std::string(QUILL_TEST_FIXTURES) + "/data/good", root_, fs::copy_options::recursive);
        fs::create_directories(root_ / "Card/card_animator");
        fs::create_directories(root_ / "Pictures");
        // Every picture of the good set drawn by its own recipe...
        for (const char* pic : {"pic1", "pic21", "pic22", "pic5001", "pic6001", "pic101", "pic201", "pic301", "pic401",
                                "pic501", "pic701", "pic901", "pic1001", "pic1002", "C701"})
            picture(pic, std::string("pic:") + pic, R"({"layers": [{"ellipse": [50, 50, 20]}]})");
    }
    ~PictureSet() {
        std::error_code ec;
        // The error_code overload reports a failed removal in ec instead of throwing, which a
        // destructor must not do.
        fs::remove_all(root_, ec);
    }
    PictureSet(const PictureSet&) = delete;
    PictureSet& operator=(const PictureSet&) = delete;

    // Writes the animation set, replacing an earlier one, and writes a recipe only for a "pic:"
    // sprite: "pic:pic21" loses its first four characters and gives Pictures/pic21.json. For
    // another sprite the recipe argument is ignored and a recipe already on disk stays.
    void picture(const std::string& name, const std::string& sprite, const std::string& recipe) {
        std::ofstream(root_ / "Card/card_animator" / (name + ".json"))
            << R"({"states": [{"name": "idle", "length": 1, "loop": true, "sprite": ")" << sprite << R"("}]})";
        if (sprite.starts_with("pic:")) write("Pictures/" + sprite.substr(4) + ".json", recipe);
    }
    void write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }
    void remove(const std::string& path) { fs::remove(root_ / path); }
    // Replaces the line that starts with `start` by `line` up to its first fields.
    void replaceLine(const std::string& path, const std::string& start, const std::string& line) {
        // The whole table is collected in memory and the reader closed first, because write()
        // truncates the same file it was read from.
        std::ifstream in(root_ / path);
        std::ostringstream text;
        for (std::string l; std::getline(in, l);) {
            if (l.starts_with(start)) {
                size_t cut = 0;
                // Moves cut past as many tabs as the new text holds, so a replacement with eight
                // tabs drops the old row's first eight fields and keeps the rest. The old row
                // needs at least that many tabs.
                for (int tabs = std::count(line.begin(), line.end(), '\t'); tabs > 0; --tabs) cut = l.find('\t', cut) + 1;
                l = line + l.substr(cut);
            }
            text << l << '\n';
        }
        in.close();
        write(path, text.str());
    }

    // Returns the findings with the temporary root cut off, so expected texts can start at
    // "/Data/Parm". Remarks about files the game does not read are dropped. A line that is kept
    // must begin with the root path, since the cut goes by length alone.
    std::vector<std::string> lint(int& exitCode) const {
        std::ostringstream out, summary;
        exitCode = QuillTools::LintCommand::run(root_.string(), out, summary);
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            if (line.find("is not read by the game") == std::string::npos) lines.push_back(line.substr(root_.string().size()));
        return lines;
    }

private:
    fs::path root_;
};

} // namespace

TEST(PictureLintTest, EveryPictureWithItsRecipeIsClean) {
    PictureSet set;
    int exitCode = -1;
    EXPECT_EQ(set.lint(exitCode), std::vector<std::string>{});
    EXPECT_EQ(exitCode, 0);
}

TEST(PictureLintTest, MissingOrBrokenPicturesAreErrorsAtTheirCell) {
    PictureSet set;
    set.remove("Card/card_animator/pic21.json");                      // no animation set
    set.remove("Pictures/pic22.json");                                // no recipe
    set.write("Pictures/pic5001.json", R"({"layers": [{"ellipse": [50, 50, 20], "fill": "mauve"}]})");
    // A part named by "use" is looked up like a picture of its own, so the error names no_part,
    // while its position is still the card's cell.
    set.write("Pictures/pic6001.json", R"({"layers": [{"use": "no_part"}]})");
    // The constructor's Pictures/pic101.json is still there, so this error comes from the sprite's
    // prefix and not from a lost recipe.
    set.picture("pic101", "cut:monster:pic101", "");                  // the kind's generic cut-out
    set.remove("Pictures/C701.json");                                 // a portrait
    int exitCode = -1;
    std::vector<std::string> lines = set.lint(exitCode);
    EXPECT_EQ(exitCode, 1);
    // The comparison is exact and ordered: card rows from top to bottom, then the talking table.
    // The numbers after the path are the line and the field, with picRes as field 8.
    const std::vector<std::string> expected = {
        "/Data/Parm/CardParm.tsv:3:8: error: column picRes: picture pic21 has no animation set Card/card_animator/pic21.json",
        "/Data/Parm/CardParm.tsv:4:8: error: column picRes: picture pic22 has no recipe Pictures/pic22.json",
        "/Data/Parm/CardParm.tsv:5:8: error: column picRes: Pictures/pic5001.json: layers[0].fill: \"mauve\" is not a palette colour",
        "/Data/Parm/CardParm.tsv:6:8: error: column picRes: picture no_part has no recipe Pictures/no_part.json",
        "/Data/Parm/CardParm.tsv:7:8: error: column picRes: picture pic101 has no recipe: Card/card_animator/pic101 shows "
        "\"cut:monster:pic101\", not a pic: picture",
        "/Data/Parm/TalkingParm.tsv:2:5: error: column headID: picture C701 has no recipe Pictures/C701.json",
    };
    EXPECT_EQ(lines, expected);
}

TEST(PictureLintTest, DifferentCardsSharingAPictureAreNoted) {
    struct Case {
        const char* row22;
        std::vector<std::string> expected;
    };
    // Row 21 already shows pic21 for card 2011. Both cases give row 22 the same picture and differ
    // only in the card id, so the id decides whether a note appears. A note leaves the exit code
    // at 0.
    const Case cases[] = {
        // Card 2013 drawn as card 2011: a player could not tell them apart.
        {"22\t2013\t2014\tr22\t8\t0\tg\tpic21\t",
         {"/Data/Parm/CardParm.tsv:4:8: note: column picRes: Card 2013 shows the picture pic21 of Card 2011 (row 21): "
          "give it a picture of its own"}},
        // The same card on another row keeps its picture.
        {"22\t2011\t2014\tr22\t8\t0\tg\tpic21\t", {}},
    };
    for (const Case& c : cases) {
        // Built inside the loop so that the previous case's folder is gone before this one is
        // filled.
        PictureSet set;
        set.replaceLine("Data/Parm/CardParm.tsv", "22\t", c.row22);
        int exitCode = -1;
        EXPECT_EQ(set.lint(exitCode), c.expected) << c.row22;
        EXPECT_EQ(exitCode, 0) << c.row22;
    }
}

TEST(PictureLintTest, NoTwoShippedCardsShareAPicture) {
    std::ostringstream out, summary;
    // The exit code is ignored on purpose of scope: other findings in the shipped resources do not
    // fail this test, only lines about a shared picture do.
    QuillTools::LintCommand::run(QUILL_SOURCE_RESOURCES, out, summary);
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) EXPECT_EQ(line.find("shows the picture"), std::string::npos) << line;
}
