/*
 * Loads the look of a drag event and turns its colour text into a colour the light can use. Both
 * the constructor and readRow finish with readColor, which falls back to white, so lightColor
 * holds a usable value even when the text does not parse.
 */
#include "data/CardEventData.h"

#include "data/CellParser.h"
#include "data/TextLib.h"

namespace QuillFrameWork {
namespace {

// Gives -1 for anything but a hex digit; parseHtmlColor then rejects the whole text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

CardEventData::CardEventData(int rowId) {
    if (auto reader = GetClassByParm(*this, EnumParmCsvType::CardEventParm, rowId)) readColor(*reader);
}

const ColumnList<CardEventData>& CardEventData::columns() {
    static const ColumnList<CardEventData> list = {
        {"remarkName", &CardEventData::remarkName},
        {"lightStateColor", &CardEventData::lightStateColor},
        {"stringID", &CardEventData::stringID},
        {"remark", &CardEventData::remark},
    };
    return list;
}

void CardEventData::readRow(RowReader& reader) {
    id = reader.id();
    reader.readColumns(*this);
    readColor(reader);
}

// A wrong colour only changes a light; the checker reports it.
void CardEventData::readColor(RowReader& reader) {
    if (auto color = parseHtmlColor(lightStateColor)) {
        lightColor = *color;
    } else {
        lightColor = QuillHost::Color::white();
        // An ordinary load stays silent; only a reader that collects problems hears of the bad
        // text.
        if (reader.collectsProblems())
            reader.fail("lightStateColor", lightStateColor, "is not a colour (#RRGGBB or #RRGGBBAA)");
    }
}

std::optional<QuillHost::Color> CardEventData::parseHtmlColor(std::string_view text) {
    text = CellParser::trim(text);
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour. "#FF8000" becomes 255, 128, 0;
    // "FF800080" also sets alpha to 128, passed on as about 0.5.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = hexDigit(text[i]);
        int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i / 2] = high * 16 + low;
    }
    return QuillHost::Color::fromBytes(bytes[0], bytes[1], bytes[2], static_cast<float>(bytes[3]) / 255.f);
}

std::string CardEventData::textString() const { return TextLib::Instance().GetString(stringID); }

} // namespace QuillFrameWork
