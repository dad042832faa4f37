/*
 * Follows each picture named by a card or a dialogue line down to the recipe that draws it, and
 * reports the first break in that chain. run walks the loaded tables and asks problemOf, which
 * reads the animation set, takes a sprite from it and hands the picture's name to recipeProblem,
 * which descends through the pictures it uses. Answers are remembered by picture name and messages
 * are reported once, so a picture shared by many rows costs one check and one line. The tables
 * must be loaded before run is called.
 */
#include "game/lint/PictureLint.h"

#include "host/AssetLibrary.h"
#include "host/PictureRecipe.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace QuillLint {

namespace {

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Layers can hold layers, so the walk descends into each one whatever its shape. The set drops
// repeats, so a picture used twice in a recipe is followed once.
void usedPictures(const std::vector<QuillHost::PictureLayer>& layers, std::set<std::string>& out) {
    for (const auto& l : layers) {
        if (l.shape == QuillHost::PictureShape::Use) out.insert(l.use);
        usedPictures(l.layers, out);
    }
}

} // namespace

// The message without its column is the key for repeats. Two cards whose pictures both lead to the
// same missing recipe give the same message and so one problem, placed at the first row that met
// it.
template <class R>
void PictureLint::report(const LintTable<R>& table, const R& record, std::string_view column, const std::string& message) {
    // Each picture once, where it is first named.
    if (!reported_.insert(message).second) return;
    problems_.push_back({table.file, table.lineOf(record.id), table.columnOf(column), TableProblem::Severity::Error,
                         "column " + std::string(column) + ": " + message});
}

// Returns the first problem found, or an empty text when the whole tree reads. The starting
// picture has depth 0 and depth 6 is still read, so a picture that uses itself is stopped on the
// eighth call, at depth 7. Without that limit a loop would recurse until the stack ran out.
std::string PictureLint::recipeProblem(const std::string& name, int depth) {
    if (depth > 6) return "pictures use each other more than 6 deep (a loop?) at " + name;
    const std::string file = std::string(QuillHost::PictureBook::kFolder) + name + ".json";
    // The name must pass before the file is read, because it becomes part of the path.
    if (!QuillHost::PictureBook::isValidName(name)) return "\"" + name + "\" is not a picture name";
    auto text = readFile(root_ + "/" + file);
    if (!text) return "picture " + name + " has no recipe " + file;
    QuillHost::PictureRecipe recipe;
    std::vector<std::string> errors;
    // Relies on parse leaving at least one message whenever it returns false.
    if (!QuillHost::PictureBook::parse(*text, file, name, recipe, errors)) return errors.front();
    std::set<std::string> used;
    usedPictures(recipe.layers, used);
    for (const std::string& u : used)
        if (std::string p = recipeProblem(u, depth + 1); !p.empty()) return p;
    return "";
}

// The answer is cached even when it is empty, so good pictures are not read again either. The
// steps depend on each other: without the file there is no controller, and without a controller
// there is no sprite to follow.
std::string PictureLint::problemOf(const std::string& picture) {
    if (auto it = checked_.find(picture); it != checked_.end()) return it->second;
    std::string problem;
    const std::string path = "Card/card_animator/" + picture;
    auto text = readFile(root_ + "/" + path + ".json");
    QuillHost::AssetLibrary assets;
    std::string why;
    auto controller = text ? assets.controllerFromText(path + ".json", *text, &why) : nullptr;
    if (!text) {
        problem = "picture " + picture + " has no animation set " + path + ".json";
    } else if (!controller) {
        problem = why;
    } else {
        // The loop has no break, so when several states name a sprite the last one is followed. If
        // none does, sprite stays empty and is reported as not being a recipe picture.
        std::string sprite;
        for (const auto& s : controller->states)
            if (!s.sprite.empty()) sprite = s.sprite;
        const std::string prefix = QuillHost::PictureBook::kSpritePrefix;
        if (!sprite.starts_with(prefix))
            problem = "picture " + picture + " has no recipe: " + path + " shows \"" + sprite + "\", not a pic: picture";
        else
            problem = recipeProblem(sprite.substr(prefix.size()), 0);
    }
    return checked_[picture] = problem;
}

// English names are used when that table has texts, otherwise Chinese ones. A card without a text
// is named by its text id, so two cards with the same missing id still count as having one name.
std::string PictureLint::nameOf(const QuillFrameWork::CardData& card) const {
    const LintTexts& texts = tables_.english.present ? tables_.english : tables_.chinese;
    auto it = texts.table.texts.find(card.cardNameId);
    return it == texts.table.texts.end() ? std::to_string(card.cardNameId) : it->second;
}

void PictureLint::noteSharedPictures() {
    // Several rows of one card (Old Zhou on different nights) may share a picture;
    // cards a player would call by different names may not.
    std::map<std::string, const QuillFrameWork::CardData*> firstShowing;
    for (const auto* card : tables_.cards.inFileOrder)
        for (auto [column, name] : {std::pair<std::string_view, const std::string*>{"picRes", &card->picRes},
                                    {"picResInHand", &card->picResInHand}}) {
            if (name->empty() || *name == "0") continue;
            // emplace keeps the first card that showed the picture, and later cards are compared
            // with that one. If rows 1 and 2 share a name and row 3 has another, just row 3 is
            // noted, against row 1. A card using one picture for both columns matches its own name
            // and passes.
            auto [it, first] = firstShowing.emplace(*name, card);
            if (first || nameOf(*it->second) == nameOf(*card)) continue;
            problems_.push_back({tables_.cards.file, tables_.cards.lineOf(card->id), tables_.cards.columnOf(column),
                                 TableProblem::Severity::Note,
                                 "column " + std::string(column) + ": " + nameOf(*card) + " shows the picture " + *name +
                                     " of " + nameOf(*it->second) + " (row " + std::to_string(it->second->id) +
                                     "): give it a picture of its own"});
        }
}

// Cards come before dialogue lines, so a fault met by both is reported at the card.
void PictureLint::run() {
    // A set of tables only (no pictures at all) has nothing to check here.
    std::error_code ec;
    if (!std::filesystem::is_directory(root_ + "/Card/card_animator", ec)) return;
    if (tables_.cards.present)
        for (const auto* card : tables_.cards.inFileOrder)
            for (auto [column, name] : {std::pair<std::string_view, const std::string*>{"picRes", &card->picRes},
                                        {"picResInHand", &card->picResInHand}}) {
                // An empty cell and "0" both mean that no picture is named.
                if (name->empty() || *name == "0") continue;
                if (std::string p = problemOf(*name); !p.empty()) report(tables_.cards, *card, column, p);
            }
    if (tables_.cards.present) noteSharedPictures();
    if (tables_.talkings.present)
        for (const auto* line : tables_.talkings.inFileOrder) {
            if (line->headID <= 0) continue;
            // The number is added, not appended: headID 5 asks for "C705". A headID of 0 or less
            // was skipped above as having no portrait.
            if (std::string p = problemOf("C" + std::to_string(line->headID + 700)); !p.empty())
                report(tables_.talkings, *line, "headID", p);
        }
}

} // namespace QuillLint
