#pragma once
// The settings (row 1 of table ConfigInit gives the defaults; saved as the
// "Config" file).
#include "data/BaseDataClass.h"
#include "data/RecordColumns.h"

namespace QuillFrameWork {

class ConfigData : public BaseDataClass {
public:
    static const ColumnList<ConfigData>& columns();
    std::unique_ptr<BaseDataClass> copy() const override { return std::make_unique<ConfigData>(*this); }

    // The settings defaults: row 1 of ConfigInit. The save file is read over
    // a copy of these, so keys missing from it keep them. The saved record's
    // id is always 0.
    static ConfigData defaults();

    // Resets each field outside its range to its value in `fallback` and
    // names it: volumes 0 to 10, a known language (or none: not chosen
    // yet), a level from 1 to 999 (999 is the debug unlock-all).
    std::vector<RejectedField> resetInvalid(const ConfigData& fallback);
    static constexpr int maxVolume = 10;
    static constexpr int maxSaveLevel = 999;
    // Game speed steps: 0 normal, 1 fast (1.5x), 2 faster (2x).
    static constexpr int maxGameSpeed = 2;
    static float speedFactor(int gameSpeed);
    // Text size steps: 0 normal, 1 large (card texts, tags and dialogue).
    static constexpr int maxTextSize = 1;
    static float readingScale(int textSize);

    int musicValue = 0;
    int soundValue = 0;
    LanguageType language = LanguageType::none; // below 0: not chosen yet
    int save_level = 0;
    int gameSpeed = 0;
    int textSize = 0;
};

} // namespace QuillFrameWork
