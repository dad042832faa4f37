/*
 * Loads parameter tables on demand and caches them by kind. A lookup that misses goes through
 * CsvRead, which finds the file, loads its text and hands it to ParmTableReader; the parsed table
 * then stays in dicOpenParmCSVs until it is released.
 */
#include "data/ParmLib.h"

#include "data/CellParser.h"
#include "data/ParmTableReader.h"
#include "data/TableLoadError.h"
#include "host/Resources.h"

#include <filesystem>

namespace QuillFrameWork {

std::string ParmLib::resourcePath(EnumParmCsvType kind) { return "Data/Parm/" + std::string(enumName(kind)); }

std::string ParmLib::loadFailureMessage(EnumParmCsvType kind) {
    return "this Csv Load Failure!(Name is wrong? Csv file is empty? ) CsvName :" + std::string(enumName(kind));
}

const ParmTable& ParmLib::GetKeyBook(EnumParmCsvType kind) {
    auto it = dicOpenParmCSVs.find(kind);
    if (it == dicOpenParmCSVs.end()) {
        OpenCSVAndTakeInDic(kind);
        it = dicOpenParmCSVs.find(kind);
    }
    return it->second;
}

// The right side of the assignment is evaluated first, so a read that throws leaves no empty entry
// for GetKeyBook to find later.
void ParmLib::OpenCSVAndTakeInDic(EnumParmCsvType kind) { dicOpenParmCSVs[kind] = CsvRead(kind); }

ParmTable ParmLib::CsvRead(EnumParmCsvType kind) const { return CsvRead(kind, resourcePath(kind)); }

ParmTable ParmLib::CsvRead(EnumParmCsvType kind, std::string_view path) const {
    const auto& resources = QuillHost::Resources::instance();
    std::optional<std::string> file = resources.findFile(path, {".tsv", ".txt", ".json", ""});
    std::optional<std::string> text = file ? resources.loadText(path) : std::nullopt;
    // A file that is not found, cannot be loaded or holds nothing but a byte order mark ends in
    // the same error.
    if (!text || CellParser::withoutByteOrderMark(*text).empty()) throw TableLoadError(loadFailureMessage(kind));
    std::string fileName = std::filesystem::path(*file).filename().string();
    return ParmTableReader::read(*text, std::string(enumName(kind)), fileName);
}

// References handed out by GetKeyBook dangle after this.
void ParmLib::ReleaseCSVAndTakeInDic(EnumParmCsvType kind) { dicOpenParmCSVs.erase(kind); }

void ParmLib::ReleaseCSVs() { dicOpenParmCSVs.clear(); }

} // namespace QuillFrameWork
