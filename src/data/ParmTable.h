#pragma once
// One loaded parameter table: rows by id, in file order, each with the line
// it came from so that faults can point at it.
#include <string>
#include <unordered_map>
#include <vector>

namespace QuillFrameWork {

struct ParmRow {
    int key = 0;
    int line = 0;                   // 1-based line in the file
    std::vector<std::string> cells; // cell 0 is the key text; empty cells read "0"
};

class ParmTable {
public:
    ParmTable() = default;
    ParmTable(std::string name, std::string fileName) : name_(std::move(name)), fileName_(std::move(fileName)) {}

    const std::string& name() const { return name_; }         // "CardParm"
    const std::string& fileName() const { return fileName_; } // where it was read from, for messages

    // Keeps the first row of each key; answers false for a later duplicate.
    bool add(ParmRow row);

    // The header row (key 0), or none.
    const ParmRow* header() const { return find(0); }
    const ParmRow* find(int key) const;
    // The row of `key`; a missing row is a TableLoadError naming the table.
    const ParmRow& rowOrThrow(int key) const;

    // Every row in file order, the header included.
    const std::vector<ParmRow>& rows() const { return rows_; }
    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }

private:
    std::string name_;
    std::string fileName_;
    std::vector<ParmRow> rows_;
    std::unordered_map<int, size_t> indexByKey_;
};

} // namespace QuillFrameWork
