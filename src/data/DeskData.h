/*
 * Declares the record for one script step: the raw columns as the table gives them, and two card
 * lists derived from them. The lists are built once while reading, so a later change to the raw
 * text does not reach them.
 */
#pragma once
// One step of a level's script (table DeskParm).
#include "data/BaseDataClass.h"
#include "data/RecordColumns.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace QuillFrameWork {

class DeskData : public BaseDataClass {
public:
    DeskData() = default;
    // Loads the row with this id from DeskParm at once; a default-constructed step stays at its
    // initial values until readRow() is called.
    explicit DeskData(int id);

    static const ColumnList<DeskData>& columns();
    void readRow(RowReader& reader);
    std::unique_ptr<BaseDataClass> copy() const override { return std::make_unique<DeskData>(*this); }

    // The event names a step may carry; any other name is played as "Deal".
    static constexpr std::array<std::string_view, 15> EventTypeNames{
        "Deal",          "BlackMaskText",   "BlackMaskHide",    "BlackMaskShow",     "Talk",
        "WarningText",   "TableType",       "EndGameVedio",     "DealDefaultFace",   "DealDefaultHeart",
        "DealDefaultHands", "DealEyeOrMouth", "ResetDestState", "InitBoss",          "DealBoss"};
    static bool isKnownEventType(std::string_view name);

    int levelId = 0;
    int orderId = 0;
    std::string eventType = "0";
    int eventValue = 0;
    int eventValue2 = 0;
    int eventValue3 = 0;
    std::string cards_progress = "0";
    std::string cards_loop = "0";
    int baseLevel = 0;
    bool isAutosave = false;
    int postProcess = 0;
    std::string tableType = "0";
    std::string sound = "0";
    std::string sound_loop = "0";
    std::string remark;

    // Parsed from cards_progress; the list below it comes from cards_loop. Neither is a column of
    // its own.
    std::vector<int> enemyCardList;
    std::vector<int> loopCardList;

private:
    void buildLists(RowReader& reader);
};

} // namespace QuillFrameWork
