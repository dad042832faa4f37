#pragma once
// The parameter-table file format: lines cut at line feeds (a carriage return
// stays in the last cell), lines of 0 or 1 characters skipped, cells cut at
// TABs, empty cells read "0", the first cell is the row id, id 0 is the
// header, the first row of an id wins.
#include "data/ParmTable.h"
#include "data/TableProblem.h"

#include <string>
#include <string_view>

namespace QuillFrameWork {

class ParmTableReader {
public:
    // The loader's reading: a row id that is not an integer, or a table
    // without a header, throws TableLoadError; a repeated id is logged
    // ("CsvName:" + table + "---Key:" + id) and its row dropped.
    static ParmTable read(std::string_view text, const std::string& tableName, const std::string& fileName);

    // The checker's reading: every fault goes into `problems` (rows that
    // cannot be read are left out) and reading goes on to the end.
    static ParmTable read(std::string_view text, const std::string& tableName, const std::string& fileName,
                          TableProblems& problems);
};

} // namespace QuillFrameWork
