/*
 * Loads the game's content tables and the two text tables from a resources folder so that other
 * checks can look records up by id and point at cells. load sets the root first and then sends
 * each table through loadTable or loadTexts, which find the file, check its encoding, parse it and
 * keep what could be read. Faults are appended to the caller's problem list and loading goes on,
 * so one run shows the faults of many tables. Each table keeps its file path even when nothing was
 * found, because messages and fileOrder depend on it.
 */
#include "game/lint/LintTables.h"

#include "data/CellParser.h"
#include "data/ParmLib.h"
#include "data/ParmTableReader.h"
#include "data/RowReader.h"
#include "game/lint/ResourceLinter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace QuillLint {
namespace fs = std::filesystem;
using namespace QuillFrameWork;

namespace {

// The same extensions, in the same order, as the game's resource lookup.
constexpr std::string_view kExtensions[] = {".tsv", ".txt", ".json", ""};

// An empty root leaves the path as it is, so it is then taken relative to the working directory.
std::string joined(const std::string& root, const std::string& relative) {
    return root.empty() ? relative : (fs::path(root) / relative).string();
}

// The file the game would read for a resource path, or none.
std::optional<std::string> findResource(const std::string& root, const std::string& pathWithoutExt) {
    // The first ending that exists wins, so a .tsv hides a .txt of the same name. The last, empty
    // ending tries the bare path, and the test for a regular file keeps a folder of that name from
    // matching. The error code keeps a failing lookup from throwing.
    for (std::string_view ext : kExtensions) {
        std::string candidate = joined(root, pathWithoutExt + std::string(ext));
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

// No value means the file could not be opened, while an empty file gives an empty text; loadTable
// words these two cases differently. Binary mode keeps the bytes as stored, which the UTF-8 check
// needs for its columns.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Columns that only carry designer notes: any table may have them, or leave them out.
bool isNoteColumn(std::string_view column) {
    return column == "remark" || column == "remarkName" || column == "picGroup" || column == "light_pic" ||
           column == "sceneId" || column == "pop_text_id_InStart" || column == "pop_text_id_InEnd";
}

// Without rows of these there is nothing to play: no settings, no level
// steps, no cards, no card actions, no skills for the body's cards.
bool isNeeded(EnumParmCsvType kind) {
    return kind == EnumParmCsvType::ConfigInit || kind == EnumParmCsvType::DeskParm ||
           kind == EnumParmCsvType::CardParm || kind == EnumParmCsvType::CardEventParm ||
           kind == EnumParmCsvType::CardSkillParm;
}

// The choice is made at compile time: a record type with its own readRow fills itself, id
// included. For the others the id must be set here, because readColumns is given just the record.
template <class R>
void readRecord(R& record, RowReader& reader) {
    if constexpr (requires { record.readRow(reader); }) {
        record.readRow(reader);
    } else {
        record.id = reader.id();
        reader.readColumns(record);
    }
}

TableProblem problemAt(const std::string& file, int line, int column, TableProblem::Severity severity,
                       std::string message) {
    return {file, line, column, severity, std::move(message)};
}

} // namespace

// Compares the header with the columns the record type declares, in both directions: names nobody
// reads, then names that are missing. Cell 0 is left out of the comparison, and numbers shown to
// the user count from 1, so index 1 is reported as cell 2, as in LintTable::columnOf.
template <class R>
void LintTables::checkHeader(const LintTable<R>& table, TableProblems& problems) {
    const ParmRow* header = table.table.header();
    if (!header) return;
    std::map<std::string, int> seen;
    for (size_t c = 1; c < header->cells.size(); ++c) {
        const std::string& name = header->cells[c];
        int column = static_cast<int>(c) + 1;
        // emplace leaves the first position in place, so a name in cells 3 and 5 is reported at 5
        // with 3 as its first. The continue keeps a repeated unknown name from being noted a
        // second time as unread.
        if (auto [it, fresh] = seen.emplace(name, column); !fresh) {
            problems.push_back(problemAt(table.file, header->line, column, TableProblem::Severity::Error,
                                         "column \"" + CellParser::printable(name) + "\" appears again (first as cell " +
                                             std::to_string(it->second) + "); the later one wins"));
            continue;
        }
        if (!findColumn<R>(name) && !isNoteColumn(name)) {
            problems.push_back(problemAt(table.file, header->line, column, TableProblem::Severity::Note,
                                         "column \"" + CellParser::printable(name) +
                                             "\" is not read by the game; it is ignored"));
        }
    }
    // A missing column has no cell to point at, so the problem stands at cell 1 of the header
    // line. Note columns are excused here as well, even when the record type declares them.
    for (const Column<R>& column : R::columns()) {
        if (seen.count(std::string(column.name)) || isNoteColumn(column.name)) continue;
        problems.push_back(problemAt(table.file, header->line, 1, TableProblem::Severity::Error,
                                     "there is no column \"" + std::string(column.name) +
                                         "\"; the game reads it (a misspelt name?)"));
    }
}

// The path is stored before anything can fail, so a missing table still has a name to report: the
// .tsv one. An early return leaves present false and the records empty.
template <class R>
void LintTables::loadTable(LintTable<R>& table, EnumParmCsvType kind, TableProblems& problems) {
    table.kind = kind;
    std::string path = ParmLib::resourcePath(kind);
    std::optional<std::string> file = findResource(root_, path);
    table.file = file ? *file : joined(root_, path + ".tsv");
    std::optional<std::string> text = file ? readFile(*file) : std::nullopt;
    // A file holding nothing but a byte order mark counts as empty. The test of text must come
    // first, since the second half dereferences it.
    if (!text || CellParser::withoutByteOrderMark(*text).empty()) {
        problems.push_back(problemAt(table.file, 1, 1, TableProblem::Severity::Error,
                                     !file   ? "the table is missing; the game cannot start without it"
                                     : !text ? "the table cannot be read"
                                             : "the table is empty; the game cannot start without it"));
        return;
    }
    // Set before the rows are read, so present says that the file had content, not that it gave
    // records. Later checks can therefore meet a present table with no records.
    table.present = true;
    ResourceLinter::checkUtf8(*text, table.file, problems);
    table.table = ParmTableReader::read(*text, std::string(enumName(kind)), table.file, problems);
    checkHeader(table, problems);
    // rows() counts the header too when there is one, so with a header a size of 1 still means no
    // content.
    if (isNeeded(kind) && table.table.rows().size() <= (table.table.header() ? 1u : 0u))
        problems.push_back(problemAt(table.file, 1, 1, TableProblem::Severity::Error,
                                     "the table has no rows; the game cannot play without them"));
    for (const ParmRow& row : table.table.rows()) {
        if (row.key == 0) continue;
        RowReader reader(table.table, row, &problems);
        R record;
        readRecord(record, reader);
        // The first row of an id wins. A later row with the same id is still read above, so faults
        // in its cells are reported, but its record is dropped. inFileOrder may hold pointers
        // because std::map does not move its elements on insertion; a copied table would still
        // point into the original's map.
        auto [it, added] = table.records.emplace(row.key, std::move(record));
        if (added) table.inFileOrder.push_back(&it->second);
    }
}

// Unlike a parameter table, a text table counts as present once it holds at least one text.
// PictureLint relies on this when it chooses the language for card names.
void LintTables::loadTexts(LintTexts& texts, TableProblems& problems) {
    std::string path = "Data/Text/" + texts.language + "/UIText";
    std::optional<std::string> file = findResource(root_, path);
    texts.file = file ? *file : joined(root_, path + ".tsv");
    std::optional<std::string> text = file ? readFile(*file) : std::nullopt;
    if (!text) {
        problems.push_back(problemAt(texts.file, 1, 1, TableProblem::Severity::Error,
                                     "the text table is missing; the game cannot start without it"));
        return;
    }
    ResourceLinter::checkUtf8(*text, texts.file, problems);
    texts.table = TextTableReader::read(*text, texts.file, problems);
    texts.present = !texts.table.texts.empty();
}

// root_ must be set before the first table is loaded, as both loaders build their paths from it.
// Call this once per object: records and inFileOrder are not cleared between calls.
void LintTables::load(const std::string& root, TableProblems& problems) {
    root_ = root;
    loadTable(config, EnumParmCsvType::ConfigInit, problems);
    loadTable(desks, EnumParmCsvType::DeskParm, problems);
    loadTable(cards, EnumParmCsvType::CardParm, problems);
    loadTable(cardEvents, EnumParmCsvType::CardEventParm, problems);
    loadTable(skills, EnumParmCsvType::CardSkillParm, problems);
    loadTable(talkings, EnumParmCsvType::TalkingParm, problems);
    loadTable(sights, EnumParmCsvType::SightParm, problems);
    loadTable(postProcesses, EnumParmCsvType::PostProcessParm, problems);
    loadTable(loots, EnumParmCsvType::LootParm, problems);
    loadTable(bosses, EnumParmCsvType::BossParm, problems);
    loadTexts(chinese, problems);
    loadTexts(english, problems);
}

// Useful after load, which fills in the paths; before that the entries are empty. The order
// matches the loading order, and missing tables are listed too.
std::vector<std::string> LintTables::fileOrder() const {
    return {config.file,   desks.file,         cards.file, cardEvents.file, skills.file,   talkings.file,
            sights.file,   postProcesses.file, loots.file, bosses.file,     chinese.file,  english.file};
}

} // namespace QuillLint
