#pragma once
// Base of every table record: the row id it was read from.
#include "data/ParmLib.h"
#include "data/RowReader.h"
#include "core/GameVocabulary.h"

#include <memory>
#include <optional>

namespace QuillFrameWork {

class BaseDataClass {
public:
    BaseDataClass() = default;
    BaseDataClass(const BaseDataClass&) = default;
    BaseDataClass& operator=(const BaseDataClass&) = default;
    virtual ~BaseDataClass() = default;

    // A member-wise copy; records with lists copy their lists.
    virtual std::unique_ptr<BaseDataClass> copy() const = 0;

    // Fills `record` from row `id` of table `kind` (id 0, the header: nothing).
    // Answers the row, for the fields the record derives from its columns.
    template <class R>
    static std::optional<RowReader> GetClassByParm(R& record, EnumParmCsvType kind, int id) {
        if (id == 0) return std::nullopt;
        record.id = id;
        const ParmTable& table = ParmLib::Instance().GetKeyBook(kind);
        RowReader reader(table, table.rowOrThrow(id));
        reader.readColumns(record);
        return reader;
    }

    int id = 0;
};

} // namespace QuillFrameWork
