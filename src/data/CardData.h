#pragma once
// One card design (table CardParm). Cards on the table work on a copy.
#include "data/BaseDataClass.h"
#include "data/RecordColumns.h"

#include <string>
#include <vector>

namespace QuillFrameWork {

class CardData : public BaseDataClass {
public:
    CardData() = default;
    explicit CardData(int rowId);

    static const ColumnList<CardData>& columns();
    // Columns of the row, then the derived lists.
    void readRow(RowReader& reader);
    std::unique_ptr<BaseDataClass> copy() const override { return std::make_unique<CardData>(*this); }

    // Entry `level` of the list (levels count from 0); past the end, the last entry.
    int getCurrentPoint(int level) const { return entryAt(cardPointList, level); }
    int getCurrentMaxPoint(int level) const { return entryAt(cardPointMaxList, level); }
    int getCurrentDef(int level) const { return entryAt(cardDefList, level); }
    int getCurrentLife(int level) const { return entryAt(cardLifeList, level); }
    int getCurrentSkill1Value(int level) const { return entryAt(cardSkillValue1List, level); }
    int getCurrentSkill2Value(int level) const { return entryAt(cardSkillValue2List, level); }

    std::string cardName() const;
    std::string cardContentStr() const;
    // The type label shown on the card, and the one shown in previews and tips.
    std::string cardTypeName() const;
    std::string cardTypeNamePreview() const;
    // Their text ids; 0 means no label.
    int cardTypeNameId() const;
    int cardTypeNamePreviewId() const;

    int cardNameId = 0;
    int cardContentStrId = 0;
    std::string remarkName;
    CardType cardType = CardType::Player;
    int cardSubType = 0;
    std::string picGroup;
    std::string picRes;
    std::string picResInHand;
    int roleBoxUIRes = 0;
    std::string cardPoint_Init = "0";
    std::string cardPointMax = "0";
    std::string cardDef_Init = "0";
    std::string cardLife_Init = "0";
    int talkingEventID = 0;
    int cardSkillID_1_init = 0;
    std::string cardSkillValue_1_init = "0";
    bool cardSkill1_isDefault = false;
    int cardSkillID_2_init = 0;
    std::string cardSkillValue_2_init = "0";
    bool cardSkill2_isDefault = false;
    int lootGroupID = 0;
    std::string remark;
    int actionCount = 0;
    // Set at run time on a card copy handed out as loot.
    std::string tempLootMark;
    int tempLootLevel = 0;

    std::vector<int> cardPointList{0};
    std::vector<int> cardPointMaxList{0};
    std::vector<int> cardDefList{0};
    std::vector<int> cardLifeList{0};
    std::vector<int> cardSkillValue1List{0};
    std::vector<int> cardSkillValue2List{0};

private:
    void buildLists(RowReader& reader);
    static int entryAt(const std::vector<int>& list, int level);
};

} // namespace QuillFrameWork
