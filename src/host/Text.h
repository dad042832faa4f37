#pragma once
// A text label: UTF-8 text, a font by name, a size, a colour, an alignment
// and (when richText is on) the tags <size=..>, <color=..>, <b>, <i>.
#include "host/Graphic.h"
#include "host/TextRun.h"

#include <string>
#include <vector>

namespace QuillHost {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

bool parseTextAlignment(std::string_view name, TextAlignment& out);

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& font() const { return font_; }
    void setFont(std::string font) { font_ = std::move(font); }
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a) { alignment_ = a; }
    bool richText() const { return richText_; }
    void setRichText(bool on);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }
    // A text too long for its rectangle is drawn smaller (down to half its
    // size) instead of spilling out; on unless the template says otherwise.
    bool shrinkToFit() const { return shrinkToFit_; }
    void setShrinkToFit(bool on) { shrinkToFit_ = on; }

    // Texts a player reads closely (card faces, number tags, dialogue) grow
    // with the reading scale of the text-size setting; the others keep
    // their size. Shrink-to-fit keeps a grown text inside its rectangle.
    bool readable() const { return readable_; }
    void setReadable(bool on);
    static float readingScale();
    static void setReadingScale(float scale);
    // The size the text is drawn at.
    float drawnFontSize() const { return readable_ ? fontSize_ * readingScale() : fontSize_; }

    // The text cut into runs (one run, tags and all, when richText is off).
    const std::vector<TextRun>& runs() const;
    // What a reader sees: the text without tags.
    std::string plainText() const;

    void readFields(FieldReader& fields) override;
    std::unique_ptr<Component> clone() const override;

private:
    std::string text_;
    std::string font_ = "default";
    float fontSize_ = 24.f;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    bool richText_ = true;
    float lineSpacing_ = 1.f;
    bool shrinkToFit_ = true;
    bool readable_ = false;
    mutable float runsSize_ = 0.f;
    mutable std::vector<TextRun> runs_;
    mutable bool runsDirty_ = true;
    mutable Color runsColor_;
};

} // namespace QuillHost
