/*
 * Loads one scene state and draws the waiting times for its random clips. The constructor and
 * readRow both end in buildFields, which derives the clip list and the range of seconds from the
 * text cells. GetNewCDSec uses only that derived range, so changing random_sec alone does not
 * affect it.
 */
#include "data/SightData.h"

#include "core/RandomSync.h"

#include <algorithm>
#include <cstdint>

namespace QuillFrameWork {

SightData::SightData(int rowId) {
    // Without a reader the derived fields keep their initial values: no clips and a range of 0 to
    // 0.
    if (auto reader = GetClassByParm(*this, EnumParmCsvType::SightParm, rowId)) buildFields(*reader);
}

const ColumnList<SightData>& SightData::columns() {
    static const ColumnList<SightData> list = {
        {"sceneId", &SightData::sceneId},
        {"thisStateID", &SightData::thisStateID},
        {"isMainState", &SightData::isMainState},
        {"go_in_mov", &SightData::go_in_mov},
        {"loop_mov", &SightData::loop_mov},
        {"go_out_mov", &SightData::go_out_mov},
        {"light_pic", &SightData::light_pic},
        {"random_movs", &SightData::random_movs},
        {"random_sec", &SightData::random_sec},
        {"remark", &SightData::remark},
    };
    return list;
}

void SightData::readRow(RowReader& reader) {
    id = reader.id();
    reader.readColumns(*this);
    buildFields(reader);
}

void SightData::buildFields(RowReader& reader) {
    random_mov_list = RowReader::textList(random_movs);
    std::vector<float> seconds = reader.floatList("random_sec", random_sec);
    random_sec_min = seconds.front();
    // A single value serves as both ends: 5 gives 5 to 5, while 3 and 8 give 3 to 8. Values after
    // the second are ignored.
    random_sec_max = seconds.size() > 1 ? seconds[1] : seconds.front();
}

float SightData::GetNewCDSec() const {
    // CCRANDOM is below 2^31 - 1, so this reaches 1 and the maximum is included.
    constexpr float kLargestDraw = static_cast<float>(INT32_MAX - 1);
    return GetNewCDSec(static_cast<float>(RandomLooks::CCRANDOM()) / kLargestDraw);
}

float SightData::GetNewCDSec(float unit) const {
    // The row may hold its two ends in either order: 8 and 3 with unit 0.5 give 3 + 5 * 0.5 = 5.5.
    float low = std::min(random_sec_min, random_sec_max);
    float high = std::max(random_sec_min, random_sec_max);
    return low + (high - low) * std::clamp(unit, 0.f, 1.f);
}

} // namespace QuillFrameWork
