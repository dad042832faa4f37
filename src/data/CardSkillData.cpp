/*
 * Loads a skill design and expands its three card-kind columns into lists of CardType. The
 * constructor and readRow both call buildKindLists once the text columns are set, and that sends
 * each column through kindList with its own name.
 */
#include "data/CardSkillData.h"

#include "data/CellParser.h"

namespace QuillFrameWork {

CardSkillData::CardSkillData(int rowId) {
    if (auto reader = GetClassByParm(*this, EnumParmCsvType::CardSkillParm, rowId)) buildKindLists(*reader);
}

const ColumnList<CardSkillData>& CardSkillData::columns() {
    static const ColumnList<CardSkillData> list = {
        {"skillNameId", &CardSkillData::skillNameId},
        {"skillContentStrId", &CardSkillData::skillContentStrId},
        {"conditionType", &CardSkillData::conditionType},
        {"actionScType", &CardSkillData::actionScType},
        {"actionTgType", &CardSkillData::actionTgType},
        {"conditionV1", &CardSkillData::conditionV1},
        {"conditionV2", &CardSkillData::conditionV2},
        {"eftConditionCount", &CardSkillData::eftConditionCount},
        {"eftType", &CardSkillData::eftType},
        {"eftTarget", &CardSkillData::eftTarget},
        {"eftTargetType", &CardSkillData::eftTargetType},
        {"eftValue1", &CardSkillData::eftValue1},
        {"eftValue2", &CardSkillData::eftValue2},
        {"costType", &CardSkillData::costType},
        {"eftView", &CardSkillData::eftView},
    };
    return list;
}

void CardSkillData::readRow(RowReader& reader) {
    id = reader.id();
    reader.readColumns(*this);
    buildKindLists(reader);
}

void CardSkillData::buildKindLists(RowReader& reader) {
    actionScTypes = kindList(reader, "actionScType", actionScType);
    actionTgTypes = kindList(reader, "actionTgType", actionTgType);
    eftTargetTypes = kindList(reader, "eftTargetType", eftTargetType);
}

std::vector<CardType> CardSkillData::kindList(RowReader& reader, std::string_view column, const std::string& text) {
    std::vector<CardType> kinds;
    // Only a cell that is -1 as a whole, white space aside, stands for the full range; "-1|3"
    // takes the number path below.
    if (CellParser::trim(text) == "-1") {
        // Walks the enum by number with both ends included. A new kind numbered outside Player to
        // Boss would not be covered by -1.
        for (int kind = toInt(CardType::Player); kind <= toInt(CardType::Boss); ++kind)
            kinds.push_back(static_cast<CardType>(kind));
        return kinds;
    }
    // The order and any repeats in the list from intList are kept.
    for (int number : reader.intList(column, text)) kinds.push_back(static_cast<CardType>(number));
    return kinds;
}

} // namespace QuillFrameWork
