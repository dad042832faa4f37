#pragma once
// One line of dialogue (table TalkingParm).
#include "data/BaseDataClass.h"
#include "data/RecordColumns.h"

#include <string>

namespace QuillFrameWork {

class TalkingData : public BaseDataClass {
public:
    TalkingData() = default;
    explicit TalkingData(int rowId);

    static const ColumnList<TalkingData>& columns();
    void readRow(RowReader& reader);
    std::unique_ptr<BaseDataClass> copy() const override { return std::make_unique<TalkingData>(*this); }

    // The line in the language of the settings.
    const std::string& textFor(LanguageType language) const {
        return language == LanguageType::EN ? text_en : text;
    }

    int talkingEventID = 0;
    int orderID = 0;
    int isMySide = 0;
    int headID = 0;
    std::string text;
    std::string text_en;
    std::string remark;
};

} // namespace QuillFrameWork
