/*
 * Gathers the pictures that cards, portraits and loose recipes use, then paints them into labelled
 * grids. collect reads the card table, then the controller folder, then the recipe folder, and
 * sorts what it finds into named sheets; draw takes one such sheet and composes it cell by cell
 * from generated sprites. The two are tied by SheetEntry: a role of 0 or more asks for a card face
 * behind the picture, a negative one for the picture alone. Troubles are added to the caller's
 * list and the work goes on.
 */
#include "gen/art/ContactSheet.h"

#include "host/AssetLibrary.h"
#include "host/PictureRecipe.h"
#include "host/Resources.h"
#include "host/StrokeFont.h"
#include "host/sdl/PictureSprite.h"
#include "host/sdl/SpriteGenerator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace QuillGen {

using QuillHost::Color;
using QuillHost::SpriteImage;

namespace {

// The card face and its picture's place, as the card view template has them.
constexpr float kCardW = 150.f, kCardH = 200.f;
constexpr float kPicW = 120.f, kPicH = 104.f, kPicY = 6.f;
// A cell is 20 units wider than the card, split between both sides, and 32 taller: 8 above the
// card and 24 below it for the label.
constexpr float kCellW = 170.f, kCellH = 232.f;
constexpr int kColumns = 8;

const char* kindName(int type) {
    // Indexed by cardType, so the order matters; a new name also needs the upper bound below
    // raised.
    static const char* names[] = {"heart", "worry", "tool", "box", "comfort", "eye", "mouth", "people", "hand",
                                  "keepsake", "boss"};
    return type >= 0 && type <= 10 ? names[type] : "other";
}

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) out.push_back(cell);
    // getline yields no cell after a final tab, so an empty last column is added by hand: "a",
    // tab, "b", tab gives three cells. Without it such a row would look too short to collect.
    if (!line.empty() && line.back() == '\t') out.emplace_back();
    return out;
}

// Blends src over dst with its top left at (x0, y0). Mirroring flips the columns read from src,
// not the place where they land, so the position is the same either way.
void blit(SpriteImage& dst, const SpriteImage& src, int x0, int y0, bool mirror) {
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            Color c = src.at(mirror ? src.width() - 1 - x : x, y);
            if (c.a > 0.f) dst.blendOver(x0 + x, y0 + y, c, c.a);
        }
}

} // namespace

std::string ContactSheet::controllerSprite(const std::string& name) {
    // Kept for the whole run, so repeated lookups share one library.
    static QuillHost::AssetLibrary assets;
    auto c = assets.controller("Card/card_animator/" + name);
    if (!c) return "";
    // States are tried in order and the first with a sprite wins; a missing controller and one
    // without sprites both give "".
    for (const auto& s : c->states)
        if (!s.sprite.empty()) return s.sprite;
    return "";
}

std::vector<Sheet> ContactSheet::collect(std::vector<std::string>& problems) {
    // The map orders the sheets by name, whatever the order of the card rows.
    std::map<std::string, Sheet> sheets;
    std::set<std::string> seen, pictured;
    auto add = [&](const std::string& sheet, SheetEntry e) {
        // The first entry with a given label on a sheet wins. Cards that share a picture give one
        // cell, and a name used for both the table and the hand keeps whichever was added first.
        if (!seen.insert(sheet + "|" + e.label).second) return;
        Sheet& s = sheets[sheet];
        s.name = sheet;
        // Remembers the recipe name behind the four characters of "pic:", so that the last loop
        // can leave out recipes already shown.
        if (e.sprite.starts_with(QuillHost::PictureBook::kSpritePrefix)) pictured.insert(e.sprite.substr(4));
        s.entries.push_back(std::move(e));
    };
    auto text = QuillHost::Resources::instance().loadText("Data/Parm/CardParm", {".tsv"});
    if (!text) problems.push_back("Data/Parm/CardParm.tsv is missing");
    // A missing table becomes an empty stream: the columns stay at -1, the row loop is skipped,
    // and portraits and recipes are still collected.
    std::istringstream lines(text.value_or(""));
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> header = splitTabs(line);
    auto column = [&](const char* n) {
        auto it = std::find(header.begin(), header.end(), n);
        return it == header.end() ? -1 : int(it - header.begin());
    };
    const int type = column("cardType"), pic = column("picRes"), held = column("picResInHand"),
              role = column("roleBoxUIRes");
    if (text && (type < 0 || pic < 0 || held < 0 || role < 0))
        problems.push_back("Data/Parm/CardParm.tsv lacks cardType, picRes, picResInHand or roleBoxUIRes");
    while (type >= 0 && pic >= 0 && held >= 0 && role >= 0 && std::getline(lines, line)) {
        auto cells = splitTabs(line);
        // Drops rows too short to hold the rightmost needed column, which would be read out of
        // range below, and rows without a table picture.
        if (cells.size() <= size_t(std::max({type, pic, held, role})) || cells[size_t(pic)].empty()) continue;
        const std::string kind = kindName(std::atoi(cells[size_t(type)].c_str()));
        const int frame = std::atoi(cells[size_t(role)].c_str());
        for (bool inHand : {false, true}) {
            const std::string& name = cells[size_t(inHand ? held : pic)];
            // "0" in the table counts as no picture, like an empty cell.
            if (name.empty() || name == "0") continue;
            std::string sprite = controllerSprite(name);
            if (sprite.empty()) problems.push_back("Card/card_animator/" + name + " has no picture");
            // Added even when the sprite is empty; draw then tries the recipe named like the
            // label.
            add(kind, {name, sprite, frame, inHand});
        }
    }
    // The dialogue portraits: "C" + head + 700.
    for (const std::string& file : QuillHost::Resources::instance().listFolder("Card/card_animator"))
        if (file.size() > 5 && file[0] == 'C' && file.ends_with(".json")) {
            std::string name = file.substr(0, file.size() - 5);
            add("portraits", {name, controllerSprite(name), 3, false});
        }
    // Recipes no card shows directly: card backs, shared parts.
    for (const std::string& file : QuillHost::Resources::instance().listFolder("Pictures"))
        if (file.ends_with(".json")) {
            std::string name = file.substr(0, file.size() - 5);
            if (pictured.count(name)) continue;
            // Role -1 makes draw leave out the face frame and use the full card size.
            add(name.starts_with("card_") ? "backs" : "parts", {name, "pic:" + name, -1, false});
        }
    std::vector<Sheet> out;
    for (auto& [k, s] : sheets) out.push_back(std::move(s));
    return out;
}

SpriteImage ContactSheet::draw(const Sheet& sheet, float scale, std::vector<std::string>& problems) {
    const int columns = std::min<int>(kColumns, std::max<int>(1, int(sheet.entries.size())));
    // Rounds up: 19 entries in 8 columns give (19 + 7) / 8 = 3 rows. An empty sheet has one column
    // and no rows, which the image size below raises to one.
    const int rows = int((sheet.entries.size() + size_t(columns) - 1) / size_t(columns));
    // Cells are cut to whole pixels before being multiplied, so the grid stays even: at scale 0.25
    // a width of 42.5 becomes 42 for every column.
    const int cellW = int(kCellW * scale), cellH = int(kCellH * scale);
    SpriteImage out(columns * cellW, std::max(1, rows) * cellH);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.set(x, y, Color::fromBytes(0x3A, 0x30, 0x28));
    for (size_t i = 0; i < sheet.entries.size(); ++i) {
        const SheetEntry& e = sheet.entries[i];
        const int cx = int(i % size_t(columns)) * cellW, cy = int(i / size_t(columns)) * cellH;
        const int left = cx + int((kCellW - kCardW) * 0.5f * scale), top = cy + int(8.f * scale);
        std::string problem;
        if (e.role >= 0) {
            SpriteImage face = QuillHost::SpriteGenerator::generate("paper:card_back_" + std::to_string(e.role), kCardW,
                                                                    kCardH, scale);
            // Subtracting the padding puts the sprite's own area, not its margin, at the card
            // corner.
            blit(out, face, left - face.padding, top - face.padding, false);
            // A held picture is shown mirrored, as the table does, with the
            // lettering it keeps readable there.
            std::string sprite = e.sprite.empty() ? "pic:" + e.label : e.sprite;
            if (e.held && sprite.starts_with(QuillHost::PictureBook::kSpritePrefix))
                sprite += QuillHost::PictureBook::kShownMirroredSuffix;
            SpriteImage pic = QuillHost::SpriteGenerator::generate(sprite, kPicW, kPicH, scale, &problem);
            // At scale 1 the picture starts (150 - 120) / 2 = 15 to the right of the card's corner
            // and (200 - 104) / 2 - 6 = 42 below it, before padding.
            int px = left + int((kCardW - kPicW) * 0.5f * scale) - pic.padding;
            int py = top + int(((kCardH - kPicH) * 0.5f - kPicY) * scale) - pic.padding;
            blit(out, pic, px, py, e.held);
        } else {
            // A recipe of its own (a card back): drawn at the card's size.
            SpriteImage pic = QuillHost::SpriteGenerator::generate(e.sprite, kCardW, kCardH, scale, &problem);
            blit(out, pic, left - pic.padding, top - pic.padding, false);
        }
        if (!problem.empty()) problems.push_back(e.label + ": " + problem);
        std::string label = e.label + (e.held ? " (held)" : "");
        float cap = 7.f * scale;
        float width = QuillHost::StrokeFont::width(label) * cap / QuillHost::StrokeFont::kCapHeight;
        // The label is centred in its cell but starts at least 2 pixels in: at scale 1 a width of
        // 70 starts at 50, and one of 200 at 2, running past the right edge.
        QuillHost::PictureSprite::letter(out, label, float(cx) + std::max(2.f, (float(cellW) - width) * 0.5f),
                                         float(top) + (kCardH + 10.f) * scale, cap, Color::fromBytes(0xEF, 0xE6, 0xD2));
    }
    return out;
}

} // namespace QuillGen
