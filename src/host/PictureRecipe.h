#pragma once
// A cut-paper picture written as a small recipe of layers (resources
// `Pictures/<name>.json`, drawn as the sprite "pic:<name>"; resources/README.md
// describes the format). This is the backend-free half: reading and checking
// recipes, and the palette. The desktop backend paints them (sdl/PictureSprite).
#include "host/Color.h"
#include "host/Vector.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillHost {

enum class PictureShape { Polygon, Ellipse, Rect, Path, Stroke, Text, Tape, Use, Group };
enum class PictureEdge { Cut, Torn, Clean };

struct PictureLayer {
    PictureShape shape = PictureShape::Polygon;
    std::vector<Vector2> points;   // polygon, path, stroke
    Vector2 centre, radius;        // ellipse
    Vector2 from, to;              // tape
    float boxX = 0.f, boxY = 0.f, boxW = 0.f, boxH = 0.f, corner = 0.f; // rect
    bool smooth = false;           // stroke through its points as a curve
    bool closed = false;           // stroke back to its first point
    std::string text;              // text
    float size = 10.f;
    int align = 0;                 // text: -1 left, 0 centre, 1 right of `at`
    Vector2 at;
    std::string use;               // another recipe drawn here
    std::map<std::string, std::string> colours; // use: colour variables handed over
    std::vector<PictureLayer> layers;           // group

    std::string fill;              // colour expression of a shape or tape
    std::string colour;            // ink of a stroke or text
    float width = 2.f;             // stroke, text line, tape width
    float taperStart = 1.f, taperEnd = 1.f;
    float dashOn = 0.f, dashOff = 0.f;
    float rough = 0.15f;           // ink that did not take everywhere
    PictureEdge edge = PictureEdge::Cut;
    float shadow = 0.45f;          // lift of its shadow; 0 none
    float fibres = 0.8f;
    float halftone = 0.f;          // dot spacing in canvas units; 0 none
    std::string halftoneColour;
    float opacity = 1.f;
    bool erase = false;            // cuts the shape out of everything below
    std::string name;              // later layers may clip to this one
    std::string clip;

    Vector2 position;
    float rotation = 0.f;          // degrees, clockwise on the page
    Vector2 scale{1.f, 1.f};
    std::optional<Vector2> pivot;  // default: the middle of the canvas
};

struct PictureRecipe {
    std::string name;
    Vector2 canvas{100.f, 100.f};
    std::map<std::string, std::string> colours; // variables and their defaults
    std::vector<PictureLayer> layers;
};

// Named colours: the paper and ink of the art direction, the card texts'
// colours, and the few paper colours pictures are cut from.
class PicturePalette {
public:
    // "kraft", "#rrggbb", "#rrggbbaa", each optionally followed by "/0.8"
    // (darker) or "/1.2" (lighter); "$var" reads a variable of `vars` (whose
    // values are expressions of the same kind, without variables).
    static std::optional<Color> resolve(std::string_view expression,
                                        const std::map<std::string, std::string>* vars = nullptr,
                                        std::string* problem = nullptr);
    static const std::map<std::string, Color, std::less<>>& named();
};

class PictureBook {
public:
    static PictureBook& instance();

    // The recipe `Pictures/<name>` under the resource root, read once. Null
    // when it is missing or broken; `problem` then says why (file and place).
    std::shared_ptr<const PictureRecipe> find(std::string_view name, std::string* problem = nullptr);
    // Forgets what was read (tests, a changed resource root).
    void clear();

    // Reads a recipe from JSON text. False with every error (file: place:
    // message) when it is not a valid recipe.
    static bool parse(std::string_view text, const std::string& file, const std::string& name, PictureRecipe& out,
                      std::vector<std::string>& errors);
    static bool isValidName(std::string_view name);
    static constexpr const char* kFolder = "Pictures/";
    static constexpr const char* kSpritePrefix = "pic:";
    // "pic:<name>:mirrored": the picture for a place that shows it mirrored,
    // its lettering painted back to front so it still reads.
    static constexpr const char* kShownMirroredSuffix = ":mirrored";

private:
    PictureBook() = default;
    struct Entry {
        std::shared_ptr<const PictureRecipe> recipe;
        std::string problem;
    };
    std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
};

} // namespace QuillHost
