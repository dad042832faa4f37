/*
 * Stores rows in file order beside an index from key to position, so that lookup by id does not
 * scan the rows.
 */
#include "data/ParmTable.h"

#include "data/TableLoadError.h"

namespace QuillFrameWork {

bool ParmTable::add(ParmRow row) {
    if (indexByKey_.count(row.key)) return false;
    // The size before push_back is the position the new row takes.
    indexByKey_.emplace(row.key, rows_.size());
    rows_.push_back(std::move(row));
    return true;
}

const ParmRow* ParmTable::find(int key) const {
    auto it = indexByKey_.find(key);
    return it == indexByKey_.end() ? nullptr : &rows_[it->second];
}

const ParmRow& ParmTable::rowOrThrow(int key) const {
    if (const ParmRow* row = find(key)) return *row;
    throw TableLoadError(fileName_ + ": no row with id " + std::to_string(key));
}

} // namespace QuillFrameWork
