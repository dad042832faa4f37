#pragma once
// The progress record of a save slot. It carries no data yet; its save files
// exist so that the slots are in place.
#include "data/BaseDataClass.h"
#include "data/RecordColumns.h"

namespace QuillFrameWork {

class NowData : public BaseDataClass {
public:
    static const ColumnList<NowData>& columns() {
        static const ColumnList<NowData> none;
        return none;
    }
    std::unique_ptr<BaseDataClass> copy() const override { return std::make_unique<NowData>(*this); }
};

} // namespace QuillFrameWork
