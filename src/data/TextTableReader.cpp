/*
 * Parses a text table for two callers that treat faults differently. A Reading handles one table:
 * run checks the text as a whole, then passes it line by line to readLine, which fills table_.
 * With a problems list, faults are collected there and a bad line does not stop the reading.
 * Without one, a bad id throws, while a repeated id or an unreadable file is only logged.
 */
#include "data/TextTableReader.h"

#include "data/CellParser.h"
#include "data/TableLoadError.h"
#include "core/Debuger.h"

namespace QuillFrameWork {
namespace {

int lineOfOffset(std::string_view text, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// Keeps references to the names it is given and moves its table out at the end, so an instance
// serves one run, while those strings are alive.
class Reading {
public:
    Reading(const std::string& fileName, const std::string& resourcePath, TableProblems* problems)
        : fileName_(fileName), resourcePath_(resourcePath), problems_(problems) {}

    TextTable run(std::string_view text) {
        // Has to come first: a byte-order mark left in place would become part of the first id
        // cell, and a file with nothing but the mark would not count as empty.
        text = CellParser::withoutByteOrderMark(text);
        if (text.empty()) {
            unreadable(1, "the file is empty");
            return {};
        }
        if (auto bad = CellParser::firstInvalidUtf8(text)) {
            unreadable(lineOfOffset(text, *bad), "the file is not UTF-8 text");
            return {};
        }
        int lineNumber = 0;
        for (std::string_view line : CellParser::split(text, '\n')) {
            // Counted before the line is read, so ignored lines count too and reported numbers
            // match the file.
            ++lineNumber;
            readLine(line, lineNumber);
        }
        return std::move(table_);
    }

private:
    void readLine(std::string_view line, int lineNumber) {
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return;
        noteCarriageReturn(line, lineNumber);
        std::string_view idCell = line.substr(0, tab);
        std::optional<int> id = CellParser::toInt(idCell);
        if (!id) {
            fault(lineNumber, "text id \"" + CellParser::printable(idCell) + "\" is not an integer");
            return;
        }
        auto [it, added] = table_.texts.emplace(*id, std::string(line.substr(tab + 1)));
        if (added) {
            table_.lineOf[*id] = lineNumber;
            return;
        }
        std::string message = "text id " + std::to_string(*id) + " appears again (first at line " +
                              std::to_string(table_.lineOf[*id]) + "); the first text is kept";
        if (problems_) problems_->push_back({fileName_, lineNumber, 1, TableProblem::Severity::Error, message});
        else Debuger::LogError(fileName_ + ":" + std::to_string(lineNumber) + ": " + message);
    }

    void noteCarriageReturn(std::string_view line, int lineNumber) {
        // Reports once per table, and only for the checker. line.back() needs a line that is not
        // empty, which holds because readLine has already found a TAB in it.
        if (!problems_ || sawCarriageReturn_ || line.back() != '\r') return;
        sawCarriageReturn_ = true;
        problems_->push_back({fileName_, lineNumber, 2, TableProblem::Severity::Error,
                              "line ends in a carriage return (CRLF line ends); it becomes part of every "
                              "text, save the file with LF line ends"});
    }

    void unreadable(int line, const std::string& why) {
        if (problems_) {
            problems_->push_back({fileName_, line, 1, TableProblem::Severity::Error,
                                  why + "; the game would read no texts from it"});
            return;
        }
        // The loader's log names only the resource path; the line and the reason go to the checker
        // alone.
        Debuger::LogError(TextTableReader::emptyFileMessage(resourcePath_));
    }

    void fault(int line, std::string message) {
        // The loader leaves by this throw, so the return after the call in readLine matters only
        // to the checker, which skips the line and goes on.
        if (!problems_) throw TableLoadError(fileName_, line, std::move(message));
        problems_->push_back({fileName_, line, 1, TableProblem::Severity::Error, std::move(message)});
    }

    const std::string& fileName_;
    const std::string& resourcePath_;
    TableProblems* problems_;
    TextTable table_;
    bool sawCarriageReturn_ = false;
};

} // namespace

std::string TextTableReader::emptyFileMessage(const std::string& resourcePath) {
    return "文件为空或编码不是UTF-8，未读出正常数据，需处理。Resource文件夹下:" + resourcePath;
}

TextTable TextTableReader::read(std::string_view text, const std::string& fileName, const std::string& resourcePath) {
    return Reading(fileName, resourcePath, nullptr).run(text);
}

TextTable TextTableReader::read(std::string_view text, const std::string& fileName, TableProblems& problems) {
    // There is no resource path here, so the file name fills that place; it is not printed, as
    // unreadable returns earlier when there is a problems list.
    return Reading(fileName, fileName, &problems).run(text);
}

} // namespace QuillFrameWork
