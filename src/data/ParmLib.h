#pragma once
// The parameter tables, read from "Data/Parm/" + table name on first use and
// kept for the life of the program.
#include "data/ParmTable.h"
#include "data/RowReader.h"
#include "core/Debuger.h"
#include "core/GameVocabulary.h"
#include "core/Singleton.h"

#include <map>
#include <string>
#include <string_view>

namespace QuillFrameWork {

class ParmLib : public Singleton<ParmLib> {
public:
    // The cached table, read on first use.
    const ParmTable& GetKeyBook(EnumParmCsvType kind);
    // Reads and caches the table; an unreadable or empty one throws TableLoadError
    // "this Csv Load Failure!(Name is wrong? Csv file is empty? ) CsvName :" + name.
    void OpenCSVAndTakeInDic(EnumParmCsvType kind);
    // The table parsed afresh, not cached.
    ParmTable CsvRead(EnumParmCsvType kind) const;
    ParmTable CsvRead(EnumParmCsvType kind, std::string_view resourcePath) const;

    // Fills `record` from row `id`, converting only int, text, float and
    // LanguageType columns. Id 0 is the header: logged, none returned.
    template <class R>
    R* GetDataClass(R& record, EnumParmCsvType kind, int id) {
        if (id == 0) {
            Debuger::LogError("数据表取出类时，id不能为0（0为表头）");
            return nullptr;
        }
        const ParmTable& table = GetKeyBook(kind);
        RowReader reader(table, table.rowOrThrow(id));
        record.id = id;
        reader.readColumns(record, RowReader::Conversions::Basic);
        return &record;
    }

    void ReleaseCSVAndTakeInDic(EnumParmCsvType kind);
    void ReleaseCSVs();

    static std::string resourcePath(EnumParmCsvType kind); // "Data/Parm/CardParm"
    static std::string loadFailureMessage(EnumParmCsvType kind);

    std::map<EnumParmCsvType, ParmTable> dicOpenParmCSVs;

private:
    friend class Singleton<ParmLib>;
    ParmLib() = default;
};

} // namespace QuillFrameWork
