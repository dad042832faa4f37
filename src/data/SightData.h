#pragma once
// One state of a room scene (table SightParm). Row id = state + 1000 x scene.
#include "data/BaseDataClass.h"
#include "data/RecordColumns.h"

#include <string>
#include <vector>

namespace QuillFrameWork {

class SightData : public BaseDataClass {
public:
    SightData() = default;
    explicit SightData(int rowId);

    static const ColumnList<SightData>& columns();
    void readRow(RowReader& reader);
    std::unique_ptr<BaseDataClass> copy() const override { return std::make_unique<SightData>(*this); }

    static int rowIdOf(int sceneId, int stateId) { return stateId + 1000 * sceneId; }

    // Seconds until the next random clip, between the minimum and the maximum,
    // both included, drawn from the shared random source.
    float GetNewCDSec() const;
    // The same for a given draw `unit` in [0, 1].
    float GetNewCDSec(float unit) const;

    int sceneId = 0;
    int thisStateID = 0;
    bool isMainState = false;
    std::string go_in_mov;
    std::string loop_mov;
    std::string go_out_mov;
    std::string light_pic;
    std::string random_movs = "0";
    std::string random_sec = "0";
    std::string remark;

    std::vector<std::string> random_mov_list;
    float random_sec_min = 0.f;
    float random_sec_max = 0.f;

private:
    void buildFields(RowReader& reader);
};

} // namespace QuillFrameWork
