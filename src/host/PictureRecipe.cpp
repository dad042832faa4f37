/*
 * Turns the JSON text of a picture into a checked PictureRecipe and keeps the result, good or bad,
 * for later lookups. A lookup starts in PictureBook::find, which under one lock checks the name,
 * loads the text and calls parse, which hands the JSON tree to a RecipeReader. The reader walks
 * the layers recursively, tests colour expressions through PicturePalette::resolve and gathers
 * complaints in one shared error list instead of stopping at the first. Colours stay text in the
 * recipe. Variables must be read before the layers, and layers in list order, because later parts
 * refer back to earlier ones.
 */
#include "host/PictureRecipe.h"

#include "host/FieldReader.h"
#include "host/JsonReader.h"
#include "host/Resources.h"
#include "host/StrokeFont.h"
#include "host/TextRun.h"

#include <algorithm>
#include <set>

namespace QuillHost {

using QuillFrameWork::Value;
using QuillFrameWork::ValueList;
using QuillFrameWork::ValueMap;

// ---------------------------------------------------------------------------
// Palette
// ---------------------------------------------------------------------------

const std::map<std::string, Color, std::less<>>& PicturePalette::named() {
    // Built once, on the first call. The transparent comparison lets resolve search with a
    // string_view. Since resolve cuts at the first slash and treats a leading $ or # specially, a
    // name added here that has one of these in such a place would never be found.
    static const std::map<std::string, Color, std::less<>> colours = {
        // Paper and ink of the art direction.
        {"offwhite", Color::fromBytes(0xEF, 0xE6, 0xD2)},
        {"kraft", Color::fromBytes(0xB9, 0x8E, 0x5E)},
        {"newsprint", Color::fromBytes(0xD9, 0xD4, 0xC7)},
        {"blackcard", Color::fromBytes(0x23, 0x20, 0x1C)},
        {"ink", Color::fromBytes(0x22, 0x22, 0x22)},
        // The card views' text colours.
        {"normal", Color::fromBytes(37, 37, 37)},
        {"weapon", Color::fromBytes(0, 0, 227)},
        {"shield", Color::fromBytes(128, 100, 0)},
        {"heal", Color::fromBytes(1, 140, 1)},
        {"danger", Color::fromBytes(200, 0, 0)},
        {"spc", Color::fromBytes(3, 50, 55)},
        {"green", Color::fromBytes(0, 200, 0)},
        {"red1", Color::fromBytes(255, 68, 68)},
        {"red2", Color::fromBytes(200, 0, 0)},
        {"grey", Color(0.5f, 0.5f, 0.5f)},
        // The card backs' papers.
        {"mind", Color::fromBytes(0xC9, 0xDA, 0xE6)},
        {"rust", Color::fromBytes(0xA3, 0x4A, 0x32)},
        {"sage", Color::fromBytes(0x9A, 0xAE, 0x8C)},
        {"gold", Color::fromBytes(0xC8, 0xA2, 0x4A)},
        // Paper colours for pictures.
        {"white", Color::fromBytes(0xFA, 0xF6, 0xEC)},
        {"red", Color::fromBytes(0xB8, 0x2A, 0x24)},
        {"pink", Color::fromBytes(0xE0, 0x9A, 0x96)},
        {"orange", Color::fromBytes(0xDE, 0x7A, 0x2C)},
        {"yellow", Color::fromBytes(0xE6, 0xC2, 0x4C)},
        {"olive", Color::fromBytes(0x7D, 0x80, 0x40)},
        {"leaf", Color::fromBytes(0x5C, 0x85, 0x4A)},
        {"teal", Color::fromBytes(0x3E, 0x7C, 0x78)},
        {"blue", Color::fromBytes(0x3C, 0x5E, 0x94)},
        {"navy", Color::fromBytes(0x26, 0x32, 0x52)},
        {"sky", Color::fromBytes(0x9C, 0xC0, 0xDC)},
        {"violet", Color::fromBytes(0x6E, 0x52, 0x8E)},
        {"plum", Color::fromBytes(0x5A, 0x2E, 0x4A)},
        {"skin", Color::fromBytes(0xE2, 0xB8, 0x94)},
        {"skin_dark", Color::fromBytes(0xB4, 0x82, 0x5E)},
        {"hair", Color::fromBytes(0x2E, 0x26, 0x22)},
        {"hair_grey", Color::fromBytes(0xB8, 0xB4, 0xAC)},
        {"wood", Color::fromBytes(0x8C, 0x5C, 0x34)},
        {"wood_dark", Color::fromBytes(0x5A, 0x3A, 0x22)},
        {"steel", Color::fromBytes(0xA8, 0xB0, 0xB6)},
        {"lead", Color::fromBytes(0x6E, 0x72, 0x78)},
        {"brass", Color::fromBytes(0xC2, 0x98, 0x48)},
        {"glass", Color::fromBytes(0xD6, 0xE6, 0xE4, 0.85f)},
        {"tape", Color::fromBytes(0xF0, 0xE4, 0xA8, 0.6f)},
        {"shade", Color::fromBytes(0x14, 0x0C, 0x08, 0.35f)},
        {"light", Color::fromBytes(0xFF, 0xFB, 0xF0, 0.6f)},
        {"night", Color::fromBytes(0x1E, 0x22, 0x36)},
    };
    return colours;
}

namespace {

// "base/factor": a factor below 1 darkens, above 1 lightens toward white.
Color applyShade(Color c, float f) {
    // A factor of 1 changes nothing, and alpha is kept in both cases. Lightening moves each
    // channel part of the way to 1: with f = 1.2, t is 0.2 and a channel of 0.5 becomes 0.5 + 0.5
    // * 0.2 = 0.6. From 2 upward t stays at 1, which gives full white.
    if (f <= 1.f) return {c.r * f, c.g * f, c.b * f, c.a};
    float t = std::min(1.f, f - 1.f);
    return {c.r + (1.f - c.r) * t, c.g + (1.f - c.g) * t, c.b + (1.f - c.b) * t, c.a};
}

// The whole text must be a number in range. stof stops quietly at the first character it can't
// use, so the count it read is compared with the length: "0.8x" gives 3 of 4 and is refused. Text
// without a number, or with one too big for a float, makes it throw, which also ends as false.
bool parseFactor(std::string_view text, float& out) {
    std::string s(text);
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && out >= 0.f && out <= 4.f;
    } catch (...) {
        return false;
    }
}

} // namespace

// Splits off the shade, finds the base as a variable, a hex value or a palette name, and applies
// the shade last. Shades multiply through a variable: with paper set to "kraft/0.5", "$paper/0.8"
// darkens kraft to 0.4 in all. An empty expression falls through to the palette lookup and fails
// there.
std::optional<Color> PicturePalette::resolve(std::string_view expr, const std::map<std::string, std::string>* vars,
                                             std::string* problem) {
    auto fail = [&](const std::string& why) -> std::optional<Color> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    std::string_view base = expr;
    float factor = 1.f;
    // Only the first slash splits, so "kraft/0.8/2" leaves "0.8/2" as the shade, which parseFactor
    // refuses.
    if (size_t slash = expr.find('/'); slash != std::string_view::npos) {
        base = expr.substr(0, slash);
        if (!parseFactor(expr.substr(slash + 1), factor))
            return fail("\"" + std::string(expr) + "\": the shade after / is a number from 0 to 4");
    }
    std::optional<Color> c;
    if (!base.empty() && base[0] == '$') {
        std::string var(base.substr(1));
        auto it = vars ? vars->find(var) : decltype(vars->end()){};
        if (!vars || it == vars->end()) return fail("colour variable \"" + var + "\" is not set");
        if (!it->second.empty() && it->second[0] == '$')
            return fail("colour variable \"" + var + "\" names another variable");
        // Passing no variables, after the check for a leading $, keeps the recursion to one level,
        // so variables can't form a loop. A failing inner call has already filled in the problem.
        c = resolve(it->second, nullptr, problem);
        if (!c) return std::nullopt;
    } else if (!base.empty() && base[0] == '#') {
        Color parsed;
        if (!parseColorText(base, parsed)) return fail("\"" + std::string(base) + "\" is not #rrggbb or #rrggbbaa");
        c = parsed;
    } else {
        auto it = named().find(base);
        if (it == named().end()) return fail("\"" + std::string(base) + "\" is not a palette colour");
        c = it->second;
    }
    return applyShade(*c, factor);
}

// ---------------------------------------------------------------------------
// Reading a recipe
// ---------------------------------------------------------------------------

namespace {

class RecipeReader {
public:
    RecipeReader(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    void recipe(const ValueMap& top, PictureRecipe& out) {
        FieldReader r(top, file_, "");
        out.canvas = r.vector2("canvas", {100.f, 100.f});
        if (out.canvas.x <= 0.f || out.canvas.y <= 0.f || out.canvas.x > 1000.f || out.canvas.y > 1000.f)
            r.fail("canvas", "expected a width and height from 1 to 1000");
        // The defaults get no variables to look in, so one default can't build on another.
        out.colours = colourMap(r, "colours", nullptr);
        // Must be set before the layers are read, as their colours may name these variables. It
        // points into out, which has to stay in place while the reader runs.
        vars_ = &out.colours;
        if (const Value* layers = r.raw("layers"))
            out.layers = layerList(*layers, "layers", r);
        else
            r.fail("layers", "a picture needs a list of layers");
        // The order counts: failUnused follows the last read, and take comes last because it
        // copies the errors gathered so far. Errors inside single layers are already in the shared
        // list, so they come before those of the top object.
        r.failUnused();
        take(r);
    }

private:
    void take(const FieldReader& r) { errors_.insert(errors_.end(), r.errors().begin(), r.errors().end()); }

    // vars holds the variables the values may use: none for the recipe's own defaults, the
    // recipe's variables for a use layer. A missing key gives an empty map without an error. A
    // text that doesn't resolve is reported and still stored, but the error makes parse return
    // false.
    std::map<std::string, std::string> colourMap(FieldReader& r, std::string_view key,
                                                 const std::map<std::string, std::string>* vars) {
        std::map<std::string, std::string> out;
        const Value* v = r.raw(key);
        if (!v) return out;
        const ValueMap* m = v->asMap();
        if (!m) {
            r.fail(key, "expected an object of colour names");
            return out;
        }
        for (auto& [k, c] : *m) {
            if (c.kind() != Value::Kind::Text) {
                r.fail(std::string(key) + "." + k, "expected a colour");
                continue;
            }
            std::string problem;
            if (!PicturePalette::resolve(c.toText(), vars, &problem))
                r.fail(std::string(key) + "." + k, problem);
            out[k] = c.toText();
        }
        return out;
    }

    // Gives back the expression, not the colour; resolve runs only for its verdict, with the
    // recipe's own variables. An empty text skips the check.
    std::string colour(FieldReader& r, std::string_view key, const std::string& fallback) {
        std::string c = r.text(key, fallback);
        std::string problem;
        if (!c.empty() && !PicturePalette::resolve(c, vars_, &problem)) r.fail(key, problem);
        return c;
    }

    // Takes both spellings of a point list. A bad element returns an empty result at once, so the
    // count check doesn't add a second error for the same fault.
    std::vector<Vector2> points(FieldReader& r, std::string_view key, size_t least) {
        std::vector<Vector2> out;
        const Value* v = r.raw(key);
        const ValueList* list = v ? v->asList() : nullptr;
        if (!list) {
            r.fail(key, "expected a list of points [x, y, x, y, ...] or [[x, y], ...]");
            return out;
        }
        // The first element decides the form for the whole list, and a list that mixes the two is
        // refused. An empty list counts as nested, yields no points and is caught by the minimum
        // below.
        bool flat = !list->empty() && list->front().isNumber();
        if (flat) {
            if (list->size() % 2 != 0) r.fail(key, "a flat list of points needs an even count of numbers");
            // Testing i + 1 keeps the pair inside the list when the count is odd: five numbers
            // give two points and the fifth is left out, with the error already noted.
            for (size_t i = 0; i + 1 < list->size(); i += 2) {
                if (!(*list)[i].isNumber() || !(*list)[i + 1].isNumber()) {
                    r.fail(key, "expected numbers");
                    return {};
                }
                out.push_back({(*list)[i].toFloat(), (*list)[i + 1].toFloat()});
            }
        } else {
            for (const Value& p : *list) {
                const ValueList* xy = p.asList();
                if (!xy || xy->size() != 2 || !(*xy)[0].isNumber() || !(*xy)[1].isNumber()) {
                    r.fail(key, "every point is [x, y]");
                    return {};
                }
                out.push_back({(*xy)[0].toFloat(), (*xy)[1].toFloat()});
            }
        }
        if (out.size() < least) r.fail(key, "needs at least " + std::to_string(least) + " points");
        if (out.size() > 4096) r.fail(key, "more than 4096 points");
        return out;
    }

    std::vector<PictureLayer> layerList(const Value& v, const std::string& place, FieldReader& owner) {
        std::vector<PictureLayer> out;
        const ValueList* list = v.asList();
        if (!list) {
            // Only the part after the last dot is the owner's key: "layers[2].group" gives
            // "group". With no dot, rfind returns npos and adding 1 wraps to 0, which keeps the
            // whole text.
            owner.fail(place.substr(place.rfind('.') + 1), "expected a list of layers");
            return out;
        }
        // Counts the lists open right now, the top one included, so the ninth is refused and the
        // recursion between layerList and layer stays bounded. Both ways out from here must lower
        // the count again, or later sibling groups would start too deep.
        if (++depth_ > 8) {
            owner.fail(place, "groups nest more than 8 deep");
            --depth_;
            return out;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            std::string at = place + "[" + std::to_string(i) + "]";
            const ValueMap* m = (*list)[i].asMap();
            if (!m) {
                errors_.push_back(file_ + ": " + at + ": expected a layer object");
                continue;
            }
            out.push_back(layer(*m, at));
        }
        --depth_;
        return out;
    }

    // Reads the one key that names the shape with its geometry, then the settings that follow,
    // whose defaults depend on the kind. A value reported as wrong may still be stored, since a
    // single error fails the whole recipe.
    PictureLayer layer(const ValueMap& m, const std::string& place) {
        FieldReader r(m, file_, place);
        PictureLayer l;
        static const std::pair<const char*, PictureShape> kinds[] = {
            {"polygon", PictureShape::Polygon}, {"ellipse", PictureShape::Ellipse}, {"rect", PictureShape::Rect},
            {"path", PictureShape::Path},       {"stroke", PictureShape::Stroke},   {"text", PictureShape::Text},
            {"tape", PictureShape::Tape},       {"use", PictureShape::Use},         {"group", PictureShape::Group}};
        int found = 0;
        // Counts the shape keys instead of stopping at the first, so a layer with both rect and
        // text is refused rather than read as one of them.
        for (auto& [key, shape] : kinds)
            if (r.has(key)) {
                l.shape = shape;
                ++found;
            }
        if (found != 1) {
            errors_.push_back(file_ + ": " + place +
                              ": a layer has exactly one of polygon, ellipse, rect, path, stroke, text, tape, use, group");
            return l;
        }
        const bool inked = l.shape == PictureShape::Stroke || l.shape == PictureShape::Text;
        switch (l.shape) {
        case PictureShape::Polygon: l.points = points(r, "polygon", 3); break;
        case PictureShape::Path: l.points = points(r, "path", 3); break;
        case PictureShape::Stroke: l.points = points(r, "stroke", 2); break;
        case PictureShape::Ellipse: {
            auto n = r.numbers("ellipse");
            // A circle is stored as an ellipse with equal radii: [50, 50, 20] becomes [50, 50, 20,
            // 20]. The next test checks the count first, so a shorter list is never read past its
            // end.
            if (n.size() == 3) n.push_back(n[2]);
            if (n.size() != 4 || n[2] <= 0.f || n[3] <= 0.f)
                r.fail("ellipse", "expected [cx, cy, r] or [cx, cy, rx, ry] with radii above 0");
            else {
                l.centre = {n[0], n[1]};
                l.radius = {n[2], n[3]};
            }
            break;
        }
        case PictureShape::Rect: {
            auto n = r.numbers("rect");
            if (n.size() != 4 || n[2] <= 0.f || n[3] <= 0.f)
                r.fail("rect", "expected [x, y, width, height] with a size above 0");
            else {
                l.boxX = n[0];
                l.boxY = n[1];
                l.boxW = n[2];
                l.boxH = n[3];
            }
            l.corner = std::max(0.f, r.number("corner", 0.f));
            break;
        }
        case PictureShape::Text:
            l.text = r.text("text");
            if (l.text.empty() || l.text.size() > 64) r.fail("text", "expected a text of 1 to 64 characters");
            else if (auto bad = StrokeFont::firstMissing(l.text))
                r.fail("text", "the hand-lettering has no \"" + *bad + "\" (A-Z, 0-9 and a few signs; see README)");
            l.at = r.vector2("at", {50.f, 50.f});
            l.size = r.number("size", 10.f);
            if (l.size <= 0.f) r.fail("size", "expected a size above 0");
            {
                std::string a = r.text("align", "centre");
                if (a == "left") l.align = -1;
                else if (a == "right") l.align = 1;
                else if (a != "centre" && a != "center") r.fail("align", "expected left, centre or right");
            }
            break;
        case PictureShape::Tape: {
            auto n = r.numbers("tape");
            if (n.size() != 4) r.fail("tape", "expected [x1, y1, x2, y2]");
            else {
                l.from = {n[0], n[1]};
                l.to = {n[2], n[3]};
            }
            break;
        }
        case PictureShape::Use:
            l.use = r.text("use");
            // Only the form of the name is checked. The other picture isn't looked up here, so
            // reading one recipe never loads another.
            if (!PictureBook::isValidName(l.use)) r.fail("use", "expected the name of another picture");
            l.colours = colourMap(r, "colours", vars_);
            break;
        case PictureShape::Group:
            // The children are read before the group's own name is recorded below, so a child
            // can't clip to the group that holds it.
            if (const Value* g = r.raw("group")) l.layers = layerList(*g, place + ".group", r);
            break;
        }
        // Three families decide the defaults below: paper has a fill, ink has a colour, and use
        // and group have neither.
        const bool paper = !inked && l.shape != PictureShape::Use && l.shape != PictureShape::Group;
        l.fill = paper ? colour(r, "fill", l.shape == PictureShape::Tape ? "tape" : "offwhite") : "";
        l.colour = inked ? colour(r, "colour", "ink") : "";
        l.width = r.number("width", l.shape == PictureShape::Tape ? 8.f : (l.shape == PictureShape::Text ? 0.f : 2.f));
        if (l.width < 0.f) r.fail("width", "expected a width of 0 or more");
        if (l.shape == PictureShape::Stroke) {
            l.smooth = r.flag("smooth", false);
            l.closed = r.flag("closed", false);
            auto taper = r.numbers("taper");
            if (taper.size() == 2) {
                l.taperStart = taper[0];
                l.taperEnd = taper[1];
            } else if (!taper.empty())
                r.fail("taper", "expected [start, end] as shares of the width");
            auto dash = r.numbers("dash");
            // The inked length must be above 0 while the gap may be 0, so one dash and gap
            // together are always longer than 0.
            if (dash.size() == 2 && dash[0] > 0.f && dash[1] >= 0.f) {
                l.dashOn = dash[0];
                l.dashOff = dash[1];
            } else if (!dash.empty())
                r.fail("dash", "expected [on, off] lengths");
        }
        if (inked) l.rough = r.number("rough", 0.15f);
        // Tape, ink, use and group start clean, other paper starts cut. The word cut sets nothing,
        // because Cut is already the field's default.
        std::string edge = r.text("edge", paper && l.shape != PictureShape::Tape ? "cut" : "clean");
        if (edge == "torn") l.edge = PictureEdge::Torn;
        else if (edge == "clean") l.edge = PictureEdge::Clean;
        else if (edge != "cut") r.fail("edge", "expected cut, torn or clean");
        l.shadow = r.number("shadow", paper ? (l.shape == PictureShape::Tape ? 0.15f : 0.45f) : 0.f);
        l.fibres = r.number("fibres", 0.8f);
        l.halftone = r.number("halftone", 0.f);
        // A spacing such as 0.5 is refused, so any accepted value other than 0 is at least 1.
        if (l.halftone < 0.f || (l.halftone > 0.f && l.halftone < 1.f))
            r.fail("halftone", "expected a dot spacing of at least 1 (0 for none)");
        l.halftoneColour = r.has("halftoneColour") ? colour(r, "halftoneColour", "") : "";
        // Out-of-range opacity is clamped, not reported: 1.5 is read as 1.
        l.opacity = std::clamp(r.number("opacity", 1.f), 0.f, 1.f);
        if (paper) l.erase = r.flag("erase", false);
        l.name = r.text("name");
        l.clip = r.text("clip");
        // The name is recorded after this check, so a layer can't clip to itself or to a later
        // one. named_ covers the whole recipe and isn't emptied between groups, so a name from
        // inside an earlier group is accepted too.
        if (!l.clip.empty() && !named_.count(l.clip)) r.fail("clip", "no earlier layer is named \"" + l.clip + "\"");
        if (!l.name.empty()) named_.insert(l.name);
        l.position = r.vector2("position", {});
        l.rotation = r.number("rotation", 0.f);
        if (const Value* s = r.raw("scale")) {
            if (s->isNumber()) l.scale = {s->toFloat(), s->toFloat()};
            else if (const ValueList* xy = s->asList(); xy && xy->size() == 2 && (*xy)[0].isNumber() && (*xy)[1].isNumber())
                l.scale = {(*xy)[0].toFloat(), (*xy)[1].toFloat()};
            else
                r.fail("scale", "expected a number or [sx, sy]");
        }
        // Left unset when the key is missing, so that case can be told from a pivot at (0, 0).
        if (r.has("pivot")) l.pivot = r.vector2("pivot");
        r.failUnused();
        take(r);
        return l;
    }

    const std::string& file_;
    std::vector<std::string>& errors_;
    const std::map<std::string, std::string>* vars_ = nullptr;
    std::set<std::string> named_;
    int depth_ = 0;
};

} // namespace

// Each false return comes with at least one new error, which find relies on when it takes the
// first. If the text isn't a JSON object, out is left as it was; otherwise it is reset and filled
// as far as possible, even on failure.
bool PictureBook::parse(std::string_view text, const std::string& file, const std::string& name, PictureRecipe& out,
                        std::vector<std::string>& errors) {
    Value root;
    std::string error;
    if (!parseJson(text, file, root, error)) {
        errors.push_back(error);
        return false;
    }
    const ValueMap* top = root.asMap();
    if (!top) {
        errors.push_back(file + ": expected a JSON object");
        return false;
    }
    // The caller's list may already hold errors, so success means that none were added, not that
    // it is empty.
    size_t before = errors.size();
    out = PictureRecipe{};
    out.name = name;
    RecipeReader(file, errors).recipe(*top, out);
    return errors.size() == before;
}

// Plain ranges keep the answer independent of the locale. No dot, slash or colon passes, so the
// name stays a single file name under kFolder and can't run into the ":mirrored" suffix of a
// sprite name.
bool PictureBook::isValidName(std::string_view name) {
    if (name.empty() || name.size() > 80) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

PictureBook& PictureBook::instance() {
    static PictureBook book;
    return book;
}

// Recipes already handed out live on, since their holders share ownership.
void PictureBook::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

// Makes an entry on the first request and keeps it. Failures are kept too, so a file added later
// isn't seen until clear is called. The lock covers loading and parsing: two threads asking for
// one picture read it once, and other lookups wait meanwhile.
std::shared_ptr<const PictureRecipe> PictureBook::find(std::string_view name, std::string* problem) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        Entry e;
        std::string path = std::string(kFolder) + std::string(name);
        if (!isValidName(name)) {
            e.problem = "\"" + std::string(name) + "\" is not a picture name (letters, digits, _ and -)";
        } else if (auto text = Resources::instance().loadText(path, {".json"})) {
            auto recipe = std::make_shared<PictureRecipe>();
            std::vector<std::string> errors;
            // parse never calls find, so the mutex, which one thread can't lock twice, isn't asked
            // for again. Of several errors only the first is kept in full: three give the first
            // and " (and 2 more)".
            if (parse(*text, path + ".json", std::string(name), *recipe, errors))
                e.recipe = std::move(recipe);
            else
                e.problem = errors.front() + (errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more)" : "");
        } else {
            e.problem = "no recipe " + path + ".json";
        }
        it = entries_.emplace(std::string(name), std::move(e)).first;
    }
    // The stored reason is given on every failed call, not just the first. On success problem is
    // left untouched, so go by the returned pointer.
    if (!it->second.recipe && problem) *problem = it->second.problem;
    return it->second.recipe;
}

} // namespace QuillHost
