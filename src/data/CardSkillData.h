/*
 * Holds the card kinds of a skill twice: as the text of the table cells and as the lists parsed
 * from them. The lists are made while loading and do not follow later changes to the text, so code
 * that alters one of those text fields must rebuild its list through kindList.
 */
#pragma once
// One skill design (table CardSkillParm).
#include "data/BaseDataClass.h"
#include "data/RecordColumns.h"

#include <string>
#include <vector>

namespace QuillFrameWork {

class CardSkillData : public BaseDataClass {
public:
    CardSkillData() = default;
    explicit CardSkillData(int rowId);

    static const ColumnList<CardSkillData>& columns();
    void readRow(RowReader& reader);
    std::unique_ptr<BaseDataClass> copy() const override { return std::make_unique<CardSkillData>(*this); }

    // "-1" is every kind from Player to Boss; otherwise the "|"-separated kind numbers.
    static std::vector<CardType> kindList(RowReader& reader, std::string_view column, const std::string& text);

    int skillNameId = 0;
    int skillContentStrId = 0;
    SkillConditionType conditionType = SkillConditionType::None;
    std::string actionScType = "0";
    std::string actionTgType = "0";
    std::string conditionV1;
    std::string conditionV2;
    int eftConditionCount = 0;
    int eftType = 0;
    EffectTarget eftTarget = EffectTarget::None;
    std::string eftTargetType = "0";
    int eftValue1 = 0;
    int eftValue2 = 0;
    CostType costType = CostType::None;
    std::string eftView;

    // Empty in a default-constructed record, although the matching text fields already hold "0".
    std::vector<CardType> actionScTypes;
    std::vector<CardType> actionTgTypes;
    std::vector<CardType> eftTargetTypes;

private:
    void buildKindLists(RowReader& reader);
};

} // namespace QuillFrameWork
