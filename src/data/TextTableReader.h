#pragma once
// The text-table file format: lines cut at line feeds, cells at TABs; a line
// without a TAB is ignored; otherwise the first cell is the text id and the
// text is the rest of the line (so a text may hold TABs). No header.
#include "data/TableProblem.h"

#include <map>
#include <string>
#include <string_view>

namespace QuillFrameWork {

struct TextTable {
    std::map<int, std::string> texts;
    std::map<int, int> lineOf; // where each id was read
};

class TextTableReader {
public:
    // The loader's reading. Empty text (or text that is not UTF-8) logs
    // "文件为空或编码不是UTF-8，未读出正常数据，需处理。Resource文件夹下:" + path
    // and yields an empty table; an id that is not an integer throws
    // TableLoadError; a repeated id is logged and the first text kept.
    static TextTable read(std::string_view text, const std::string& fileName, const std::string& resourcePath);

    // The checker's reading: every fault goes into `problems`.
    static TextTable read(std::string_view text, const std::string& fileName, TableProblems& problems);

    static std::string emptyFileMessage(const std::string& resourcePath);
};

} // namespace QuillFrameWork
