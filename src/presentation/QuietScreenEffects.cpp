#include "presentation/QuietScreenEffects.h"

namespace QuillFrameWork {

namespace {
// A long run must not grow the record without end.
constexpr size_t kRowMemory = 256;
} // namespace

void QuietScreenEffects::addPostObject(int rowId) {
    if (rowId <= 0) return;
    if (startedRows.size() >= kRowMemory) startedRows.erase(startedRows.begin());
    startedRows.push_back(rowId);
}

} // namespace QuillFrameWork
