#include "data/ConfigData.h"

namespace QuillFrameWork {

const ColumnList<ConfigData>& ConfigData::columns() {
    static const ColumnList<ConfigData> list = {
        {"musicValue", &ConfigData::musicValue},
        {"soundValue", &ConfigData::soundValue},
        {"language", &ConfigData::language},
        {"save_level", &ConfigData::save_level},
    };
    return list;
}

ConfigData ConfigData::defaults() {
    ConfigData data;
    ParmLib::Instance().GetDataClass(data, EnumParmCsvType::ConfigInit, 1);
    data.id = 0;
    return data;
}

} // namespace QuillFrameWork
