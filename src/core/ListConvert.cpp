/*
 * Reads list elements by index through one shared lookup, and supplies the 64-bit bounded draw
 * behind the weighted pick in the header.
 */
#include "core/ListConvert.h"

#include "core/Debuger.h"
#include "core/RandomSync.h"

namespace ListConvertDetail {

void logWeightPickFailed() { QuillFrameWork::Debuger::Log("权重随机失败，未获取到target"); }

int64_t randomBelow(int64_t n) {
    // A sum of 0 arrives here when every weight is zero; the pick then skips each element, logs
    // and returns the empty value.
    if (n <= 0) return 0;
    if (n <= INT32_MAX) return IntConvert::toCCRandomIndex(static_cast<int>(n));
    // Weights summing past the int range: combine two draws.
    int64_t wide = (static_cast<int64_t>(RandomSync::CCRANDOM()) << 31) | RandomSync::CCRANDOM();
    // Both draws are below 2^31, so the first fills bits 31 to 61 and the second the bits beneath.
    // The value is never negative and the remainder lies in [0, n).
    return wide % n;
}

} // namespace ListConvertDetail

namespace {
// The static none gives a missing list or index something to refer to, so the getters need no
// checks of their own.
const QuillFrameWork::Value& at(const QuillFrameWork::ValueList* list, size_t index) {
    static const QuillFrameWork::Value none;
    return list && index < list->size() ? (*list)[index] : none;
}
} // namespace

int ListConvert::getInt(const QuillFrameWork::ValueList* list, size_t index, int fallback) {
    return at(list, index).toInt(fallback);
}
float ListConvert::getFloat(const QuillFrameWork::ValueList* list, size_t index, float fallback) {
    return at(list, index).toFloat(fallback);
}
bool ListConvert::getBool(const QuillFrameWork::ValueList* list, size_t index, bool fallback) {
    return at(list, index).toBool(fallback);
}
std::string ListConvert::getString(const QuillFrameWork::ValueList* list, size_t index, const std::string& fallback) {
    return at(list, index).toText(fallback);
}
const QuillFrameWork::ValueMap* ListConvert::getMap(const QuillFrameWork::ValueList* list, size_t index) {
    return at(list, index).asMap();
}
const QuillFrameWork::ValueList* ListConvert::getList(const QuillFrameWork::ValueList* list, size_t index) {
    return at(list, index).asList();
}
