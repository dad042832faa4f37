/*
 * Fills a line of dialogue from its table row: the constructor looks the row up by id, and readRow
 * copies the cells into the members that columns() pairs with column names.
 */
#include "data/TalkingData.h"

namespace QuillFrameWork {

// The result is not needed, as no field is derived from other cells.
TalkingData::TalkingData(int rowId) { GetClassByParm(*this, EnumParmCsvType::TalkingParm, rowId); }

const ColumnList<TalkingData>& TalkingData::columns() {
    static const ColumnList<TalkingData> list = {
        {"talkingEventID", &TalkingData::talkingEventID},
        {"orderID", &TalkingData::orderID},
        {"isMySide", &TalkingData::isMySide},
        {"headID", &TalkingData::headID},
        {"text", &TalkingData::text},
        {"text_en", &TalkingData::text_en},
        {"remark", &TalkingData::remark},
    };
    return list;
}

void TalkingData::readRow(RowReader& reader) {
    id = reader.id();
    reader.readColumns(*this);
}

} // namespace QuillFrameWork
