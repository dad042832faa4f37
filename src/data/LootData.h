#pragma once
// One loot offer of a loot group (table LootParm).
#include "data/BaseDataClass.h"
#include "data/RecordColumns.h"

#include <string>
#include <string_view>
#include <vector>

namespace QuillFrameWork {

class CardData;

class LootData : public BaseDataClass {
public:
    LootData() = default;
    explicit LootData(int rowId);

    static const ColumnList<LootData>& columns();
    void readRow(RowReader& reader);
    std::unique_ptr<BaseDataClass> copy() const override { return std::make_unique<LootData>(*this); }

    // The fallback offer of a group.
    static constexpr std::string_view Alternate = "alternate";
    // Marks in the order they are looked for in randMark.
    static constexpr std::string_view Marks[] = {"A", "B", "C", Alternate};

    // The card records of loot_list that exist, looked up again on each call.
    void refreshTempCardDataList();

    int groupID = 0;
    std::string randMark = "0";
    std::string items = "0";
    std::string remark;

    std::vector<int> loot_list;
    std::string mark;
    int level = 0;
    std::vector<const CardData*> tempCardDataList;

private:
    void buildFields(RowReader& reader);
    void readMark(RowReader& reader);
};

} // namespace QuillFrameWork
