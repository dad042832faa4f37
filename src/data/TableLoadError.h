#pragma once
// A content table that cannot be loaded. Start-up cannot go on without its
// tables, so this stops it; the message names the file, the line, the
// column and the cell so that a designer can fix the table at once.
#include <stdexcept>
#include <string>

namespace QuillFrameWork {

class TableLoadError : public std::runtime_error {
public:
    // "CardParm.tsv:14: column cardType: cell \"abc\" is not an integer"
    TableLoadError(std::string file, int line, std::string detail);
    // A fault of the whole table (missing, empty, no header).
    explicit TableLoadError(std::string message);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& detail() const { return detail_; }

private:
    std::string file_;
    int line_ = 0;
    std::string detail_;
};

} // namespace QuillFrameWork
