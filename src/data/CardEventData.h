#pragma once
// The look of a drag event (table CardEventParm); the row id is the
// CardEventType value.
#include "data/BaseDataClass.h"
#include "data/RecordColumns.h"
#include "host/Color.h"

#include <optional>
#include <string>
#include <string_view>

namespace QuillFrameWork {

class CardEventData : public BaseDataClass {
public:
    CardEventData() = default;
    explicit CardEventData(int rowId);

    static const ColumnList<CardEventData>& columns();
    void readRow(RowReader& reader);
    std::unique_ptr<BaseDataClass> copy() const override { return std::make_unique<CardEventData>(*this); }

    // "#" optional, then RRGGBB or RRGGBBAA in hex.
    static std::optional<QuillHost::Color> parseHtmlColor(std::string_view text);

    CardEventType eventType() const { return static_cast<CardEventType>(id); }
    std::string textString() const;

    std::string remarkName;
    std::string lightStateColor = "0";
    int stringID = 0;
    std::string remark;

    // White when lightStateColor is not a colour.
    QuillHost::Color lightColor = QuillHost::Color::white();

private:
    void readColor(RowReader& reader);
};

} // namespace QuillFrameWork
