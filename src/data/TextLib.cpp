/*
 * Serves texts by id from tables cached by kind. GetString goes through GetKeyBook, which on a
 * miss has CsvRead load the table for the language set in MainData at that moment. The cache key
 * holds no language, so texts already loaded stay in the old language until they are released.
 * CheckSpecalWord is a separate step for the caller: GetString returns texts with their "$" marks.
 */
#include "data/TextLib.h"

#include "data/CellParser.h"
#include "data/Language.h"
#include "data/MainData.h"
#include "data/TableLoadError.h"
#include "core/Debuger.h"
#include "host/Resources.h"

#include <filesystem>

namespace QuillFrameWork {

std::string TextLib::resourcePath(EnumStrCsvType kind, LanguageType language) {
    return "Data/Text/" + Language::GetLanguagePath(language) + std::string(enumName(kind));
}

std::string TextLib::GetString(int id) { return GetString(EnumStrCsvType::UIText, id); }

std::string TextLib::GetString(EnumStrCsvType kind, int id) {
    const auto& texts = GetKeyBook(kind);
    if (auto it = texts.find(id); it != texts.end()) return it->second;
    std::string missing = placeholder(id);
    Debuger::LogWarning(missing);
    return missing;
}

// The reference points into the cache, so it must not be used after the kind is released.
const std::map<int, std::string>& TextLib::GetKeyBook(EnumStrCsvType kind) {
    auto it = dicOpenStrCSVs.find(kind);
    if (it == dicOpenStrCSVs.end()) {
        OpenCSVAndTakeInDic(kind);
        it = dicOpenStrCSVs.find(kind);
    }
    return it->second;
}

// The right side of an assignment is evaluated first (since C++17), so when CsvRead throws, no
// empty table stays in the cache and the next lookup tries again.
void TextLib::OpenCSVAndTakeInDic(EnumStrCsvType kind) { dicOpenStrCSVs[kind] = CsvRead(kind); }

std::map<int, std::string> TextLib::CsvRead(EnumStrCsvType kind) const {
    std::string path = resourcePath(kind, MainData::Instance().configData.language);
    const auto& resources = QuillHost::Resources::instance();
    std::optional<std::string> file = resources.findFile(path, {".tsv", ".txt", ".json", ""});
    std::optional<std::string> text = file ? resources.loadText(path) : std::nullopt;
    if (!text) {
        throw TableLoadError("this Csv Load Failure!(Name is wrong? Csv file is empty? ) CsvName :" +
                             std::string(enumName(kind)));
    }
    // "ch/UIText.tsv": the language folder tells the two tables apart in messages.
    std::filesystem::path found(*file);
    std::string fileName = (found.parent_path().filename() / found.filename()).string();
    // Text that is empty or not UTF-8 does not throw here: the reader logs it and returns an empty
    // table, and lookups in it then give placeholders.
    return TextTableReader::read(*text, fileName, path).texts;
}

void TextLib::ReleaseCSVAndTakeInDic(EnumStrCsvType kind) { dicOpenStrCSVs.erase(kind); }

void TextLib::ReleaseCSVs() { dicOpenStrCSVs.clear(); }

std::string TextLib::CheckSpecalWord(std::string_view text) {
    if (text.find('$') == std::string_view::npos) return std::string(text);
    std::string out;
    // The "$" signs themselves are dropped: "a$n$b" gives a, a line break and b, and "a$x$b" gives
    // "axb".
    for (std::string_view piece : CellParser::split(text, '$')) {
        if (piece == "n") out += "\n";
        else if (piece == "-n") out += " ——————\n";
        else out += piece;
    }
    return out;
}

} // namespace QuillFrameWork
