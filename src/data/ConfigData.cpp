/*
 * Ties the settings fields to their column names, builds the default record from the parameter
 * table, and turns the speed and text size steps into multipliers. resetInvalid() compares a
 * record with fixed ranges, replaces what falls outside them from a second record and returns the
 * rejected values as text.
 */
#include "data/ConfigData.h"

#include "core/EnumTable.h"

namespace QuillFrameWork {

const ColumnList<ConfigData>& ConfigData::columns() {
    static const ColumnList<ConfigData> list = {
        {"musicValue", &ConfigData::musicValue},
        {"soundValue", &ConfigData::soundValue},
        {"language", &ConfigData::language},
        {"save_level", &ConfigData::save_level},
        {"gameSpeed", &ConfigData::gameSpeed},
        {"textSize", &ConfigData::textSize},
    };
    return list;
}

std::vector<RejectedField> ConfigData::resetInvalid(const ConfigData& fallback) {
    std::vector<RejectedField> rejected;
    // The old value is recorded before it is overwritten: musicValue 11 is listed as "11", then
    // takes the fallback's volume. Language is listed as its enum number. The fallback is not
    // checked, so it must be in range itself.
    auto check = [&](const char* name, auto& field, auto defaultValue, bool valid) {
        if (valid) return;
        rejected.push_back({name, std::to_string(static_cast<int>(field))});
        field = defaultValue;
    };
    check("musicValue", musicValue, fallback.musicValue, musicValue >= 0 && musicValue <= maxVolume);
    check("soundValue", soundValue, fallback.soundValue, soundValue >= 0 && soundValue <= maxVolume);
    check("language", language, fallback.language, language == LanguageType::none || isEnumDefined(language));
    check("save_level", save_level, fallback.save_level, save_level >= 1 && save_level <= maxSaveLevel);
    check("gameSpeed", gameSpeed, fallback.gameSpeed, gameSpeed >= 0 && gameSpeed <= maxGameSpeed);
    check("textSize", textSize, fallback.textSize, textSize >= 0 && textSize <= maxTextSize);
    return rejected;
}

float ConfigData::readingScale(int textSize) { return textSize == 1 ? 1.25f : 1.f; }

float ConfigData::speedFactor(int gameSpeed) {
    switch (gameSpeed) {
    case 1: return 1.5f;
    case 2: return 2.f;
    default: return 1.f;
    }
}

ConfigData ConfigData::defaults() {
    ConfigData data;
    ParmLib::Instance().GetDataClass(data, EnumParmCsvType::ConfigInit, 1);
    // Set after the row read, so the id ends as 0 whatever that read left in it.
    data.id = 0;
    return data;
}

} // namespace QuillFrameWork
