/*
 * Loads a card design from its row, then answers which values it has at a level and which labels
 * it shows. The columns are filled first, and buildLists parses the text columns into one list per
 * value. The level getters read those lists through entryAt, so a text column changed later has no
 * effect on them. Labels are chosen as text ids and looked up in TextLib on each call.
 */
#include "data/CardData.h"

#include "data/TextLib.h"

namespace QuillFrameWork {

CardData::CardData(int rowId) {
    if (auto reader = GetClassByParm(*this, EnumParmCsvType::CardParm, rowId)) buildLists(*reader);
}

const ColumnList<CardData>& CardData::columns() {
    static const ColumnList<CardData> list = {
        {"cardNameId", &CardData::cardNameId},
        {"cardContentStrId", &CardData::cardContentStrId},
        {"remarkName", &CardData::remarkName},
        {"cardType", &CardData::cardType},
        {"cardSubType", &CardData::cardSubType},
        {"picGroup", &CardData::picGroup},
        {"picRes", &CardData::picRes},
        {"picResInHand", &CardData::picResInHand},
        {"roleBoxUIRes", &CardData::roleBoxUIRes},
        {"cardPoint_Init", &CardData::cardPoint_Init},
        {"cardPointMax", &CardData::cardPointMax},
        {"cardDef_Init", &CardData::cardDef_Init},
        {"cardLife_Init", &CardData::cardLife_Init},
        {"talkingEventID", &CardData::talkingEventID},
        {"cardSkillID_1_init", &CardData::cardSkillID_1_init},
        {"cardSkillValue_1_init", &CardData::cardSkillValue_1_init},
        {"cardSkill1_isDefault", &CardData::cardSkill1_isDefault},
        {"cardSkillID_2_init", &CardData::cardSkillID_2_init},
        {"cardSkillValue_2_init", &CardData::cardSkillValue_2_init},
        {"cardSkill2_isDefault", &CardData::cardSkill2_isDefault},
        {"lootGroupID", &CardData::lootGroupID},
        {"remark", &CardData::remark},
        {"actionCount", &CardData::actionCount},
    };
    return list;
}

void CardData::readRow(RowReader& reader) {
    id = reader.id();
    reader.readColumns(*this);
    buildLists(reader);
}

// Needs cardType to be read already. The rules by card type overwrite parsed lists, so they must
// stay after the intList calls.
void CardData::buildLists(RowReader& reader) {
    cardPointList = reader.intList("cardPoint_Init", cardPoint_Init);
    cardPointMaxList = reader.intList("cardPointMax", cardPointMax);
    cardDefList = reader.intList("cardDef_Init", cardDef_Init);
    cardLifeList = reader.intList("cardLife_Init", cardLife_Init);
    cardSkillValue1List = reader.intList("cardSkillValue_1_init", cardSkillValue_1_init);
    cardSkillValue2List = reader.intList("cardSkillValue_2_init", cardSkillValue_2_init);
    // Drugs and weapons never block; eyes, mouths, strangers and empty hands
    // are not worth points.
    if (cardType == CardType::Drug || cardType == CardType::Weapon_F) cardDefList = {0};
    // Compares enum numbers, so a kind numbered between Eye and EmptyHand gets the fixed 1 as
    // well.
    int kind = toInt(cardType);
    if (kind >= toInt(CardType::Eye) && kind <= toInt(CardType::EmptyHand)) {
        cardPointList = {1};
        cardPointMaxList = {1};
    }
}

// With the list {3, 5, 8}, level 1 gives 5, level 7 gives the last entry 8, and level -1 gives the
// first, 3. The negative test has to come before the cast to size_t, which would turn -1 into a
// huge index and pick the last entry instead.
int CardData::entryAt(const std::vector<int>& list, int level) {
    if (list.empty()) return 0;
    if (level < 0) return list.front();
    return static_cast<size_t>(level) < list.size() ? list[static_cast<size_t>(level)] : list.back();
}

int CardData::cardTypeNameId() const {
    if (cardType == CardType::Extra) return 109;
    if (cardType != CardType::NPC) return 0;
    switch (cardSubType) {
    case 0: return 107;
    case 1: return 108;
    case 2: return 111;
    default: return 0;
    }
}

int CardData::cardTypeNamePreviewId() const {
    switch (cardType) {
    case CardType::Monster: return 101;
    case CardType::Weapon_F: return 102;
    case CardType::Chest: return 103;
    case CardType::Drug: return 104;
    case CardType::Eye: return 105;
    case CardType::Mouth: return 106;
    // Both kinds reuse the ids of the label on the card, so an NPC of sub-type 2 gets 111 in both
    // places.
    case CardType::NPC:
    case CardType::Extra: return cardTypeNameId();
    default: return 0;
    }
}

namespace {
// Id 0 means no label and ends here as an empty string, without a lookup in TextLib.
std::string textOrEmpty(int textId) { return textId == 0 ? std::string() : TextLib::Instance().GetString(textId); }
} // namespace

std::string CardData::cardName() const { return TextLib::Instance().GetString(cardNameId); }
std::string CardData::cardContentStr() const { return TextLib::Instance().GetString(cardContentStrId); }
std::string CardData::cardTypeName() const { return textOrEmpty(cardTypeNameId()); }
std::string CardData::cardTypeNamePreview() const { return textOrEmpty(cardTypeNamePreviewId()); }

} // namespace QuillFrameWork
