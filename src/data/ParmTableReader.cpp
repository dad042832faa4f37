/*
 * Parses the text of a table into a ParmTable in one pass over its lines. Both public read
 * functions run a single-use Reading; the only difference is the problems pointer. When it is
 * null, a fault throws and ends the reading; when it is set, faults are recorded and reading goes
 * on to a final check of row lengths.
 */
#include "data/ParmTableReader.h"

#include "data/CellParser.h"
#include "data/TableLoadError.h"
#include "core/Debuger.h"

namespace QuillFrameWork {
namespace {

constexpr char kLineFeed = '\n';
constexpr char kTab = '\t';

std::vector<std::string> cutCells(std::string_view line) {
    std::vector<std::string> cells;
    // "7<TAB><TAB>x" becomes "7", "0", "x". An empty first cell therefore turns into id 0, which
    // makes the row the header.
    for (std::string_view piece : CellParser::split(line, kTab)) cells.emplace_back(piece.empty() ? "0" : piece);
    return cells;
}

class Reading {
public:
    Reading(const std::string& tableName, const std::string& fileName, TableProblems* problems)
        : table_(tableName, fileName), problems_(problems) {}

    ParmTable run(std::string_view text) {
        text = CellParser::withoutByteOrderMark(text);
        int lineNumber = 0;
        for (std::string_view line : CellParser::split(text, kLineFeed)) {
            // Counted before the skip below, so reported line numbers match the file even after
            // blank lines.
            ++lineNumber;
            if (line.size() <= 1) continue;
            noteCarriageReturn(line, lineNumber);
            readLine(line, lineNumber);
        }
        // The length check needs a header to compare with, so it is left out when there is none.
        if (!table_.header()) {
            fault(1, 1, "no header row (a row whose first cell is empty or 0)");
        } else if (problems_) {
            checkRowLengths();
        }
        // table_ is a member, so without the move the return would copy it; this Reading is spent
        // afterwards.
        return std::move(table_);
    }

private:
    void readLine(std::string_view line, int lineNumber) {
        ParmRow row;
        row.line = lineNumber;
        row.cells = cutCells(line);
        std::optional<int> key = CellParser::toInt(row.cells[0]);
        if (!key) {
            fault(lineNumber, 1, "row id \"" + CellParser::printable(row.cells[0]) + "\" is not an integer");
            return;
        }
        row.key = *key;
        // Looked up before add, while a hit can only be an earlier row. It is 0 for a new key, and
        // then it is not used.
        int firstLine = firstLineOf(row.key);
        if (!table_.add(std::move(row))) duplicate(*key, lineNumber, firstLine);
    }

    int firstLineOf(int key) const {
        const ParmRow* first = table_.find(key);
        return first ? first->line : 0;
    }

    // Does not go through fault(), because a repeated id must not stop the loader: it logs and
    // carries on with the first row.
    void duplicate(int key, int lineNumber, int firstLine) {
        if (!problems_) {
            Debuger::LogError("CsvName:" + table_.name() + "---Key:" + std::to_string(key) + " (" + table_.fileName() +
                              ":" + std::to_string(lineNumber) + ", first at line " + std::to_string(firstLine) + ")");
            return;
        }
        std::string what = key == 0 ? "row id 0 (the header's id; an empty first cell reads 0)"
                                    : "row id " + std::to_string(key);
        problems_->push_back({table_.fileName(), lineNumber, 1, TableProblem::Severity::Error,
                              what + " appears again (first at line " + std::to_string(firstLine) +
                                  "); this row is dropped"});
    }

    void noteCarriageReturn(std::string_view line, int lineNumber) {
        // back() needs a non-empty line, which the length test in run() provides. Only the first
        // such line is reported, since a CRLF file would otherwise give one problem per line.
        if (!problems_ || sawCarriageReturn_ || line.back() != '\r') return;
        sawCarriageReturn_ = true;
        int lastCell = static_cast<int>(CellParser::split(line, kTab).size());
        problems_->push_back({table_.fileName(), lineNumber, lastCell, TableProblem::Severity::Error,
                              "line ends in a carriage return (CRLF line ends); it stays in the last cell of "
                              "every line, save the file with LF line ends"});
    }

    void checkRowLengths() {
        size_t headerCells = table_.header()->cells.size();
        for (const ParmRow& row : table_.rows()) {
            // Only rows shorter than the header count as faults. With 5 header cells, a row of 3
            // is reported at column 3, its last cell, while a row of 6 passes.
            if (row.cells.size() >= headerCells) continue;
            problems_->push_back({table_.fileName(), row.line, static_cast<int>(row.cells.size()),
                                  TableProblem::Severity::Error,
                                  "row has " + std::to_string(row.cells.size()) + " cells, the header has " +
                                      std::to_string(headerCells)});
        }
    }

    // Returns only when problems are collected, so a caller must itself leave the faulty row, as
    // readLine does.
    void fault(int line, int column, std::string message) {
        if (!problems_) throw TableLoadError(table_.fileName(), line, std::move(message));
        problems_->push_back({table_.fileName(), line, column, TableProblem::Severity::Error, std::move(message)});
    }

    ParmTable table_;
    TableProblems* problems_;
    bool sawCarriageReturn_ = false;
};

} // namespace

ParmTable ParmTableReader::read(std::string_view text, const std::string& tableName, const std::string& fileName) {
    return Reading(tableName, fileName, nullptr).run(text);
}

ParmTable ParmTableReader::read(std::string_view text, const std::string& tableName, const std::string& fileName,
                                TableProblems& problems) {
    return Reading(tableName, fileName, &problems).run(text);
}

} // namespace QuillFrameWork
