/*
 * Compares the numbers drawn on the table's cards with the values in the battle data and returns
 * the differences as text lines. For each live card with a visible face it builds the expected
 * strings, then checkNumber() tests the shown text, the place of its ink and its contrast. The ink
 * box is worked out in world units and held against the tag's world rectangle and a canvas that
 * starts at the origin, so world and canvas units have to match. Nothing on the table is changed.
 */
#include "app/NumberTagCheck.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"
#include "battle/TableSlots.h"
#include "card_view/CardProto.h"
#include "battle_screen/FightUI.h"
#include "battle/MainCardProto.h"
#include "data/CardData.h"
#include "host/ColorContrast.h"
#include "host/RectTransform.h"
#include "host/SceneObject.h"
#include "host/Image.h"
#include "host/Text.h"
#include "host/sdl/PaperSprite.h"
#include "host/sdl/SdlText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace QuillApp {

using namespace QuillHost;
using QuillFrameWork::CardType;

namespace {

// Where the laid-out ink sits in the text's rectangle, in world units.
Rect inkRect(SdlText& fonts, const Text& text) {
    const RectTransform* rt = text.owner().rectTransform();
    Rect r = rt->rect();
    TextDrawRequest req = TextDrawRequest::of(text, r.width, r.height, 2.f);
    float w = 0.f, h = 0.f;
    fonts.measure(req, w, h);
    // The alignment is read as a cell of a grid three wide, column from the remainder and row from
    // the quotient, counted from the top left. Value 4 gives 0.5 and 0.5, the centre: ink 40 wide
    // in a rectangle 100 wide starts 30 in. Reordering the enum would break this.
    int a = static_cast<int>(text.alignment());
    float fx = float(a % 3) * 0.5f, fy = float(a / 3) * 0.5f;
    float x0 = r.x + fx * (r.width - w), top = r.y + r.height - fy * (r.height - h);
    const Matrix4& m = text.owner().localToWorld();
    // All four corners are transformed because a turned card can put any of them outermost; the
    // result is the upright box around them.
    Vector3 corners[] = {m.transformPoint({x0, top - h, 0.f}), m.transformPoint({x0 + w, top, 0.f}),
                         m.transformPoint({x0, top, 0.f}), m.transformPoint({x0 + w, top - h, 0.f})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// The message in checkNumber() spells this limit out as text, so the two have to change together.
constexpr float kLeastContrast = 4.5f;

// The paper colour a tag is drawn in: its sprite's paper, tinted.
std::optional<Color> tagColour(const SceneObject& tag) {
    const auto* image = tag.getComponent<Image>();
    if (!image || image->sprite().rfind("paper:", 0) != 0) return std::nullopt;
    // Skips the six characters of "paper:"; the style then ends at the next colon, or runs to the
    // end when there is none.
    std::string_view style = std::string_view(image->sprite()).substr(6);
    style = style.substr(0, style.find(':'));
    Color paper = PaperSprite::baseColour(style);
    if (paper.a <= 0.f) return std::nullopt;
    Color tint = image->color();
    // The tint multiplies each channel, so paper 0.8 under tint 0.5 gives 0.4. The tint's alpha is
    // ignored and the result is opaque.
    return Color{paper.r * tint.r, paper.g * tint.g, paper.b * tint.b, 1.f};
}

// Slack is allowed on each side separately: with 1.5, ink may stick out by 1.5 units on the left
// and again on the right.
bool inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

void checkNumber(SdlText& fonts, const std::string& card, const char* what, const Text* text,
                 const std::string& expected, Rect canvas, std::vector<std::string>& out) {
    // A number that is absent or hidden is no fault.
    if (!text || !text->owner().activeInHierarchy()) return;
    std::string shown = text->plainText();
    // A wrong number is reported alone; measuring the ink of the wrong text would say little about
    // the right one.
    if (shown != expected) {
        out.push_back(card + ": " + what + " shows \"" + shown + "\", the table holds " + expected);
        return;
    }
    const SceneObject* tag = text->owner().parent();
    Rect ink = inkRect(fonts, *text);
    if (tag && tag->rectTransform() && !inside(ink, tag->rectTransform()->worldRect(), 1.5f))
        out.push_back(card + ": " + what + " \"" + shown + "\" spills off its tag");
    if (!inside(ink, canvas, 0.f)) out.push_back(card + ": " + what + " \"" + shown + "\" is cut by the canvas edge");
    // With no parent, or a parent not drawn as paper, there is no known background and the
    // contrast is not judged.
    if (auto paper = tag ? tagColour(*tag) : std::nullopt) {
        float ratio = contrastRatio(text->color(), *paper);
        // The printed ratio is cut and not rounded, so 4.499 reads 4.49 and never looks like a
        // pass.
        if (ratio < kLeastContrast)
            out.push_back(card + ": " + what + " \"" + shown + "\" has a contrast of " + std::to_string(ratio).substr(0, 4) +
                          ":1 on its tag (at least 4.5:1)");
    }
}

} // namespace

std::vector<std::string> NumberTagCheck::problems(SdlText& fonts, Vector2 canvasSize) {
    std::vector<std::string> out;
    FightUI* fight = FightUI::Instance;
    if (!fight || !fight->tableSlots) return out;
    const Rect canvas{0.f, 0.f, canvasSize.x, canvasSize.y};
    for (CardObject* card : fight->tableSlots->cardObjectList) {
        if (!card || card->isOver || !card->mainCardProto || !card->activeData || !card->cardData) continue;
        CardProto* face = card->mainCardProto->topProto();
        if (!face || !face->mainObject || !face->mainObject->activeInHierarchy()) continue;
        std::string name = card->cardData->cardName();
        std::string point = std::to_string(card->activeData->displayPoint());
        // These two kinds are expected to show the point and its maximum, such as "7/12"; the
        // others show the point alone.
        if (card->cardType() == CardType::Player || card->cardType() == CardType::Boss)
            point += "/" + card->cardData->cardPointMax;
        // An empty point text is passed over here, while an empty but active defence or rounds
        // text is reported as a mismatch.
        bool pointShown = face->cardNum && !face->cardNum->text().empty();
        if (pointShown) checkNumber(fonts, name, "point", face->cardNum, point, canvas, out);
        checkNumber(fonts, name, "defence", face->defNum, std::to_string(card->activeData->defenceObj.displayValue),
                    canvas, out);
        // Rounds left are the action count less the rounds gone: 3 and 1 give "2".
        checkNumber(fonts, name, "rounds", face->roundText,
                    std::to_string(card->cardData->actionCount - card->activeData->round), canvas, out);
    }
    return out;
}

} // namespace QuillApp
