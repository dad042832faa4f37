#pragma once
// The player's texts by id, from "Data/Text/" + language folder + "UIText".
// The table of the language set in the settings is read on the first lookup
// and kept until ReleaseCSVs (a language change restarts the game).
#include "data/TextTableReader.h"
#include "core/GameVocabulary.h"
#include "core/Singleton.h"

#include <map>
#include <string>
#include <string_view>

namespace QuillFrameWork {

class TextLib : public Singleton<TextLib> {
public:
    // The text of `id` in UIText; a missing id logs and answers the visible
    // placeholder "问题文本" + id.
    std::string GetString(int id);
    std::string GetString(EnumStrCsvType kind, int id);

    const std::map<int, std::string>& GetKeyBook(EnumStrCsvType kind);
    // Reads and caches the table; an unreadable one throws TableLoadError
    // "this Csv Load Failure!(Name is wrong? Csv file is empty? ) CsvName :" + name.
    void OpenCSVAndTakeInDic(EnumStrCsvType kind);
    std::map<int, std::string> CsvRead(EnumStrCsvType kind) const;
    void ReleaseCSVAndTakeInDic(EnumStrCsvType kind);
    void ReleaseCSVs();

    // "$n$" becomes a line break, "$-n$" a dash line and a line break; the
    // other pieces between "$" signs stay as they are.
    static std::string CheckSpecalWord(std::string_view text);

    static std::string placeholder(int id) { return "问题文本" + std::to_string(id); }
    static std::string resourcePath(EnumStrCsvType kind, LanguageType language);

    std::map<EnumStrCsvType, std::map<int, std::string>> dicOpenStrCSVs;

private:
    friend class Singleton<TextLib>;
    TextLib() = default;
};

} // namespace QuillFrameWork
