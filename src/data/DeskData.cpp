/*
 * Reads one script step from table DeskParm and turns its two card columns into integer lists. A
 * step is filled either by the constructor, which looks up a row by id, or by readRow(), which
 * takes a row already at hand. Both paths end in buildLists().
 */
#include "data/DeskData.h"

#include <algorithm>

namespace QuillFrameWork {

DeskData::DeskData(int rowId) {
    // Without a reader the card lists stay empty.
    if (auto reader = GetClassByParm(*this, EnumParmCsvType::DeskParm, rowId)) buildLists(*reader);
}

const ColumnList<DeskData>& DeskData::columns() {
    static const ColumnList<DeskData> list = {
        {"levelId", &DeskData::levelId},
        {"orderId", &DeskData::orderId},
        {"eventType", &DeskData::eventType},
        {"eventValue", &DeskData::eventValue},
        {"eventValue2", &DeskData::eventValue2},
        {"eventValue3", &DeskData::eventValue3},
        {"cards_progress", &DeskData::cards_progress},
        {"cards_loop", &DeskData::cards_loop},
        {"baseLevel", &DeskData::baseLevel},
        {"isAutosave", &DeskData::isAutosave},
        {"postProcess", &DeskData::postProcess},
        {"tableType", &DeskData::tableType},
        {"sound", &DeskData::sound},
        {"sound_loop", &DeskData::sound_loop},
        {"remark", &DeskData::remark},
    };
    return list;
}

void DeskData::readRow(RowReader& reader) {
    id = reader.id();
    // The columns must be read before buildLists(), which parses the texts they leave in
    // cards_progress and cards_loop.
    reader.readColumns(*this);
    buildLists(reader);
}

void DeskData::buildLists(RowReader& reader) {
    enemyCardList = reader.intList("cards_progress", cards_progress, true);
    loopCardList = reader.intList("cards_loop", cards_loop, true);
}

bool DeskData::isKnownEventType(std::string_view name) {
    // The match is exact and case-sensitive, so "deal" and the default "0" are unknown.
    return std::find(EventTypeNames.begin(), EventTypeNames.end(), name) != EventTypeNames.end();
}

} // namespace QuillFrameWork
