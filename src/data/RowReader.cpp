/*
 * Converts the cells of one row to the types of the record's members. readColumns picks a convert
 * overload by member type; it either writes the member or ends in failCell, which throws when
 * problems_ is null and otherwise records the fault. Records with derived fields use the list
 * functions and fail(), which know a column only by its name and look up its position in the
 * header.
 */
#include "data/RowReader.h"

#include "data/CellParser.h"
#include "data/TableLoadError.h"
#include "core/Debuger.h"

namespace QuillFrameWork {
namespace {

constexpr std::string_view kNotAnInteger = "is not an integer";

// The name is tried before the number, so a cell may hold either form; spaces around it do not
// matter.
template <class E>
std::optional<E> enumByNameOrNumber(std::string_view cell) {
    std::string_view trimmed = CellParser::trim(cell);
    if (auto named = enumFromName<E>(trimmed)) return named;
    if (auto number = CellParser::toInt(trimmed)) return static_cast<E>(*number);
    return std::nullopt;
}

// Lists the accepted names from the enumeration's own entries, so the message follows when an
// entry is added.
template <class E>
std::string enumReason(std::string_view typeName) {
    std::string names;
    for (const auto& entry : enumEntries<E>()) names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return "is not a " + std::string(typeName) + " (" + names + ", or its number)";
}

} // namespace

// Table and row are kept as references, so both must outlive the reader.
RowReader::RowReader(const ParmTable& table, const ParmRow& row, TableProblems* problems)
    : table_(table), row_(row), problems_(problems) {}

int RowReader::columnNumber(std::string_view column) const {
    const ParmRow* header = table_.header();
    if (!header) return 0;
    // Starts at 1 because cell 0 holds the row id. A name in the cell with index 2 gives 3, and
    // the first match wins.
    for (size_t c = 1; c < header->cells.size(); ++c)
        if (header->cells[c] == column) return static_cast<int>(c) + 1;
    return 0;
}

// A null result tells readColumns to pass over the column, which leaves the member at its value.
const std::string* RowReader::cellAt(size_t index, std::string_view column) {
    if (index < row_.cells.size()) return &row_.cells[index];
    // The checker reports short rows once, as a format fault.
    if (!problems_) {
        // header() is not null here: readColumns, the caller, returns early when the table has no
        // header.
        throw TableLoadError(table_.fileName(), row_.line,
                             "column " + std::string(column) + ": the row has " +
                                 std::to_string(row_.cells.size()) + " cells, the header has " +
                                 std::to_string(table_.header()->cells.size()));
    }
    return nullptr;
}

// index counts from 0 while the reported column counts from 1, so index 2 is shown as column 3.
void RowReader::failCell(size_t index, std::string_view column, std::string_view cell, const std::string& reason) {
    std::string detail = "column " + std::string(column) + ": cell \"" + CellParser::printable(cell) + "\" " + reason;
    if (!problems_) throw TableLoadError(table_.fileName(), row_.line, detail);
    problems_->push_back(
        {table_.fileName(), row_.line, static_cast<int>(index) + 1, TableProblem::Severity::Error, detail});
}

void RowReader::fail(std::string_view column, std::string_view cell, const std::string& reason) {
    int number = columnNumber(column);
    // Turns the 1-based number back into an index. A column that the header lacks is reported at
    // the first cell of the row.
    failCell(number > 0 ? static_cast<size_t>(number - 1) : 0, column, cell, reason);
}

// True means the caller must return without touching the member. Only the overloads for types
// outside the basic set ask this.
bool RowReader::convertsOnlyBasic(Conversions conversions, std::string_view typeName) {
    if (conversions != Conversions::Basic) return false;
    Debuger::LogWarning("fieldInfo.FieldType不存在，需要加枚举？FieldType：" + std::string(typeName));
    return true;
}

void RowReader::convert(int& out, const std::string& cell, size_t index, std::string_view column, Conversions) {
    // out is written only on success, so when problems are collected the member keeps its earlier
    // value.
    if (auto value = CellParser::toInt(cell)) out = *value;
    else failCell(index, column, cell, std::string(kNotAnInteger));
}

void RowReader::convert(std::string& out, const std::string& cell, size_t, std::string_view, Conversions) {
    // Taken as it stands and never a fault. An empty cell has already become "0" by now, so the
    // member reads "0" and not an empty text.
    out = cell;
}

void RowReader::convert(float& out, const std::string& cell, size_t index, std::string_view column, Conversions) {
    if (auto value = CellParser::toFloat(cell)) out = *value;
    else failCell(index, column, cell, "is not a number");
}

void RowReader::convert(bool& out, const std::string& cell, size_t index, std::string_view column,
                        Conversions conversions) {
    if (convertsOnlyBasic(conversions, "bool")) return;
    // Only 1 is true: "0" and "2" both give false, while the word "true" is a fault.
    if (auto value = CellParser::toInt(cell)) out = *value == 1;
    else failCell(index, column, cell, std::string(kNotAnInteger));
}

void RowReader::convert(LanguageType& out, const std::string& cell, size_t index, std::string_view column,
                        Conversions) {
    // No check of the conversions here, because LanguageType belongs to the basic set.
    if (auto value = CellParser::toInt(cell)) out = static_cast<LanguageType>(*value);
    else failCell(index, column, cell, std::string(kNotAnInteger));
}

void RowReader::convert(CardType& out, const std::string& cell, size_t index, std::string_view column,
                        Conversions conversions) {
    if (convertsOnlyBasic(conversions, "CardType")) return;
    // Takes numbers only; the names of the enumeration are accepted just for EffectTarget and
    // CostType below.
    if (auto value = CellParser::toInt(cell)) out = static_cast<CardType>(*value);
    else failCell(index, column, cell, std::string(kNotAnInteger));
}

void RowReader::convert(SkillConditionType& out, const std::string& cell, size_t index, std::string_view column,
                        Conversions conversions) {
    if (convertsOnlyBasic(conversions, "SkillConditionType")) return;
    if (auto value = CellParser::toInt(cell)) out = static_cast<SkillConditionType>(*value);
    else failCell(index, column, cell, std::string(kNotAnInteger));
}

void RowReader::convert(EffectTarget& out, const std::string& cell, size_t index, std::string_view column,
                        Conversions conversions) {
    if (convertsOnlyBasic(conversions, "EffectTarget")) return;
    if (auto value = enumByNameOrNumber<EffectTarget>(cell)) out = *value;
    else failCell(index, column, cell, enumReason<EffectTarget>("EffectTarget"));
}

void RowReader::convert(CostType& out, const std::string& cell, size_t index, std::string_view column,
                        Conversions conversions) {
    if (convertsOnlyBasic(conversions, "CostType")) return;
    if (auto value = enumByNameOrNumber<CostType>(cell)) out = *value;
    else failCell(index, column, cell, enumReason<CostType>("CostType"));
}

std::vector<int> RowReader::intList(std::string_view column, const std::string& text, bool dropZeros) {
    std::vector<int> values;
    for (std::string_view piece : CellParser::split(text, '|')) {
        std::optional<int> value = CellParser::toInt(piece);
        if (!value) {
            fail(column, text, "holds \"" + CellParser::printable(piece) + "\", which is not an integer");
            // Reached only when problems are collected, since fail() throws otherwise. The pieces
            // read so far are given up, so "3|x|5" yields {0}.
            return {0};
        }
        // "3|0|5" gives {3, 5} with dropZeros and {3, 0, 5} without. An empty cell, stored as "0",
        // thus becomes an empty list only with dropZeros.
        if (dropZeros && *value == 0) continue;
        values.push_back(*value);
    }
    return values;
}

// Works like intList but has no way to drop zeros, so an empty cell, stored as "0", gives a list
// with one 0.
std::vector<float> RowReader::floatList(std::string_view column, const std::string& text) {
    std::vector<float> values;
    for (std::string_view piece : CellParser::split(text, '|')) {
        std::optional<float> value = CellParser::toFloat(piece);
        if (!value) {
            fail(column, text, "holds \"" + CellParser::printable(piece) + "\", which is not a number");
            return {0.f};
        }
        values.push_back(*value);
    }
    return values;
}

// Nothing is converted, so no piece can fail and no reader is needed; the pieces are copied and do
// not depend on text afterwards.
std::vector<std::string> RowReader::textList(const std::string& text) {
    std::vector<std::string> values;
    for (std::string_view piece : CellParser::split(text, '|')) values.emplace_back(piece);
    return values;
}

} // namespace QuillFrameWork
