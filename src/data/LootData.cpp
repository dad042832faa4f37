/*
 * Reads one loot offer and derives its card id list, mark and level from the raw columns. The card
 * pointers are a separate step, because they come from MainData and have to be looked up after its
 * card records exist.
 */
#include "data/LootData.h"

#include "data/CellParser.h"
#include "data/MainData.h"

namespace QuillFrameWork {
namespace {

// The search resumes where the piece was cut out. The piece must not be empty, or the loop would
// not end.
std::string withoutEvery(std::string text, std::string_view piece) {
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) text.erase(at, piece.size());
    return text;
}

} // namespace

LootData::LootData(int rowId) {
    if (auto reader = GetClassByParm(*this, EnumParmCsvType::LootParm, rowId)) buildFields(*reader);
}

const ColumnList<LootData>& LootData::columns() {
    static const ColumnList<LootData> list = {
        {"groupID", &LootData::groupID},
        {"randMark", &LootData::randMark},
        {"items", &LootData::items},
        {"remark", &LootData::remark},
    };
    return list;
}

void LootData::readRow(RowReader& reader) {
    id = reader.id();
    reader.readColumns(*this);
    buildFields(reader);
}

void LootData::buildFields(RowReader& reader) {
    loot_list = reader.intList("items", items);
    readMark(reader);
}

// "B2" is mark B at level 2; a mark alone is level 0.
void LootData::readMark(RowReader& reader) {
    mark.clear();
    level = 0;
    for (std::string_view candidate : Marks) {
        // The search is case-sensitive, so "alternate3" does not match A; it reaches the last
        // candidate, leaves "3" and gets level 3. The default "0" matches nothing and keeps an
        // empty mark.
        if (randMark.find(candidate) == std::string::npos) continue;
        mark = std::string(candidate);
        std::string rest = withoutEvery(randMark, candidate);
        if (rest.empty()) break;
        if (auto number = CellParser::toInt(rest)) {
            level = *number;
        } else {
            reader.fail("randMark", randMark, "is not a mark (A, B, C or alternate) followed by a level number");
            return;
        }
    }
}

// The pointers lead into MainData's card map, so they must be refreshed after MainData::Init()
// replaces it. Ids without a record are skipped, and a repeated id is listed repeatedly.
void LootData::refreshTempCardDataList() {
    tempCardDataList.clear();
    const MainData& data = MainData::Instance();
    for (int cardId : loot_list)
        if (const CardData* card = data.findCardData(cardId)) tempCardDataList.push_back(card);
}

} // namespace QuillFrameWork
