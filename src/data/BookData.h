#pragma once
// The collection record. It carries no data yet; its save file exists so that
// the slot is in place.
#include "data/BaseDataClass.h"
#include "data/RecordColumns.h"

namespace QuillFrameWork {

class BookData : public BaseDataClass {
public:
    static const ColumnList<BookData>& columns() {
        static const ColumnList<BookData> none;
        return none;
    }
    std::unique_ptr<BaseDataClass> copy() const override { return std::make_unique<BookData>(*this); }
};

} // namespace QuillFrameWork
