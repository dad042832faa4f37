#pragma once
// Fills a record from one row of a parameter table: for each header column
// whose name is one of the record's columns, the cell is converted by the
// member's type. A cell that does not convert is a TableLoadError naming
// file, line, column and cell; when the reader collects problems instead
// (the table checker), the fault is recorded and the member keeps its value.
#include "data/ParmTable.h"
#include "data/RecordColumns.h"
#include "data/TableProblem.h"

#include <string>
#include <string_view>
#include <vector>

namespace QuillFrameWork {

class RowReader {
public:
    // All: every member type. Basic: int, text, float and LanguageType only;
    // other members are left alone with a warning (the settings defaults are
    // read this way).
    enum class Conversions { All, Basic };

    RowReader(const ParmTable& table, const ParmRow& row, TableProblems* problems = nullptr);

    const ParmTable& table() const { return table_; }
    const ParmRow& row() const { return row_; }
    int id() const { return row_.key; }
    bool collectsProblems() const { return problems_ != nullptr; }

    template <class R>
    void readColumns(R& record, Conversions conversions = Conversions::All) {
        const ParmRow* header = table_.header();
        if (!header) return;
        for (size_t c = 1; c < header->cells.size(); ++c) {
            const Column<R>* column = findColumn<R>(header->cells[c]);
            if (!column) continue;
            const std::string* cell = cellAt(c, column->name);
            if (!cell) continue;
            std::visit([&](auto member) { convert(record.*member, *cell, c, column->name, conversions); },
                       column->field);
        }
    }

    // A derived field cannot be built from the text of `column`.
    void fail(std::string_view column, std::string_view cell, const std::string& reason);

    // "|"-separated integers; a bad piece fails the column (the list then
    // reads {0}). With dropZeros, pieces equal to 0 are left out.
    std::vector<int> intList(std::string_view column, const std::string& text, bool dropZeros = false);
    std::vector<float> floatList(std::string_view column, const std::string& text);
    static std::vector<std::string> textList(const std::string& text);

    // 1-based cell number of a header column, or 0 when the header lacks it.
    int columnNumber(std::string_view column) const;

private:
    const std::string* cellAt(size_t index, std::string_view column);
    void failCell(size_t index, std::string_view column, std::string_view cell, const std::string& reason);

    void convert(int& out, const std::string& cell, size_t index, std::string_view column, Conversions);
    void convert(std::string& out, const std::string& cell, size_t index, std::string_view column, Conversions);
    void convert(float& out, const std::string& cell, size_t index, std::string_view column, Conversions);
    void convert(bool& out, const std::string& cell, size_t index, std::string_view column, Conversions);
    void convert(LanguageType& out, const std::string& cell, size_t index, std::string_view column, Conversions);
    void convert(CardType& out, const std::string& cell, size_t index, std::string_view column, Conversions);
    void convert(SkillConditionType& out, const std::string& cell, size_t index, std::string_view column,
                 Conversions);
    void convert(EffectTarget& out, const std::string& cell, size_t index, std::string_view column, Conversions);
    void convert(CostType& out, const std::string& cell, size_t index, std::string_view column, Conversions);

    bool convertsOnlyBasic(Conversions conversions, std::string_view typeName);

    const ParmTable& table_;
    const ParmRow& row_;
    TableProblems* problems_;
};

} // namespace QuillFrameWork
