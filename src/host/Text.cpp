/*
 * Holds a label's text and style and cuts the text into runs only when runs() is asked for them.
 * Setters that affect the cut mark the cached runs dirty, and runs() also compares the colour and
 * drawn size it used last, because the colour and the shared reading scale can change without
 * passing through those setters. readFields() goes through the setters, while clone() copies the
 * fields directly.
 */
#include "host/Text.h"

#include "host/FieldReader.h"

namespace QuillHost {

namespace {
// One scale for all labels; nobody has to tell them of a change, as runs() notices the new drawn
// size.
float gReadingScale = 1.f;
// Same order as TextAlignment, because the index is cast to it: "MiddleLeft" is entry 3 and
// becomes TextAlignment::MiddleLeft.
constexpr const char* kAlignmentNames[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                           "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
}

bool parseTextAlignment(std::string_view name, TextAlignment& out) {
    for (int i = 0; i < 9; ++i)
        if (name == kAlignmentNames[i]) {
            out = static_cast<TextAlignment>(i);
            return true;
        }
    return false;
}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    runsDirty_ = true;
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    runsDirty_ = true;
}

void Text::setReadable(bool on) {
    readable_ = on;
    runsDirty_ = true;
}

float Text::readingScale() { return gReadingScale; }

void Text::setReadingScale(float scale) { gReadingScale = scale > 0.f ? scale : 1.f; }

void Text::setRichText(bool on) {
    richText_ = on;
    runsDirty_ = true;
}

const std::vector<TextRun>& Text::runs() const {
    const float size = drawnFontSize();
    // A readable text of size 24 is cut again at 36 when the reading scale goes from 1 to 1.5.
    if (runsDirty_ || !(runsColor_ == color()) || runsSize_ != size) {
        runsColor_ = color();
        runsSize_ = size;
        // Without rich text, an empty text gives no runs rather than one empty run.
        if (richText_)
            runs_ = parseRichText(text_, size, color());
        else
            runs_ = text_.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text_, size, color()}};
        runsDirty_ = false;
    }
    return runs_;
}

std::string Text::plainText() const {
    std::string out;
    for (auto& r : runs()) out += r.text;
    return out;
}

void Text::readFields(FieldReader& fields) {
    Graphic::readFields(fields);
    setText(fields.text("text", text_));
    font_ = fields.text("font", font_);
    setFontSize(fields.number("size", fontSize_));
    setRichText(fields.flag("richText", richText_));
    lineSpacing_ = fields.number("lineSpacing", lineSpacing_);
    shrinkToFit_ = fields.flag("shrinkToFit", shrinkToFit_);
    setReadable(fields.flag("readable", readable_));
    // A template without this field keeps the present alignment; so does an unknown name, since
    // the parser writes only on a match.
    if (fields.has("alignment")) {
        std::string a = fields.text("alignment");
        if (!parseTextAlignment(a, alignment_))
            fields.fail("alignment", "unknown alignment \"" + a + "\" (UpperLeft .. LowerRight)");
    }
}

std::unique_ptr<Component> Text::clone() const {
    auto c = std::make_unique<Text>();
    // The cached runs are not copied: a new Text starts dirty and cuts its own on first use.
    copyGraphicTo(*c);
    c->text_ = text_;
    c->font_ = font_;
    c->fontSize_ = fontSize_;
    c->alignment_ = alignment_;
    c->richText_ = richText_;
    c->lineSpacing_ = lineSpacing_;
    c->shrinkToFit_ = shrinkToFit_;
    c->readable_ = readable_;
    return c;
}

} // namespace QuillHost
