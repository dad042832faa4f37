/*
 * Moves records between MainData and the save files. Saving turns a record into JSON text and
 * hands it to DataFolder; loading applies the fields read from the file over a record of defaults.
 * A load first creates the file if it is missing, so it then reads back what MainData held at that
 * moment.
 */
#include "data/SaveHandle.h"

#include "data/MainData.h"
#include "data/RecordColumns.h"
#include "core/Debuger.h"
#include "host/DataFolder.h"

#include <array>
#include <type_traits>

namespace QuillFrameWork {
using QuillHost::DataFolder;

namespace {
constexpr std::array<SaveID, 6> kAllSaves{SaveID::AutoSave, SaveID::Save1,    SaveID::Save2,
                                          SaveID::Save3,    SaveID::BookSave, SaveID::Config};
}

std::string_view SaveHandle::fileName(SaveID id) {
    switch (id) {
    case SaveID::AutoSave: return "AutoSave";
    case SaveID::Save1: return "Save1";
    case SaveID::Save2: return "Save2";
    case SaveID::Save3: return "Save3";
    case SaveID::BookSave: return "BookSave";
    case SaveID::Config: return "Config";
    }
    // Reached only by a value outside the listed cases, which then shares the AutoSave file.
    return "AutoSave";
}

template <class R>
std::string SaveHandle::saveText(const R& record) {
    return DataFolder::withBom(Value(recordToValues(record)).toJson());
}

// The template's body is in this file, so other files can link only to the record types
// instantiated here; a further record type needs its own line.
template std::string SaveHandle::saveText(const ConfigData&);
template std::string SaveHandle::saveText(const NowData&);
template std::string SaveHandle::saveText(const BookData&);

bool SaveHandle::readSaveText(std::string_view text, ValueMap& fields) {
    bool parsed = false;
    Value value = Value::fromJson(std::string(DataFolder::skipBom(text)), &parsed);
    const ValueMap* map = parsed ? value.asMap() : nullptr;
    // Text that does not parse and valid JSON that is not an object, such as [1], both end here,
    // with the caller's fields left as they were.
    if (!map) return false;
    fields = *map;
    return true;
}

DataFolder& SaveHandle::folder() const { return DataFolder::instance(); }

bool SaveHandle::checkSaveFolder() { return folder().ensure(); }

bool SaveHandle::checkSaver(SaveID id) {
    if (!checkSaveFolder()) return false;
    // An existing file counts as success without being read here; damage in it shows up only in
    // readSaver.
    if (folder().exists(fileName(id))) return true;
    return writeText(id, recordTextOf(id));
}

void SaveHandle::checkAllSaver() {
    // The results are dropped, so a file that cannot be written does not keep the later ones from
    // being tried.
    for (SaveID id : kAllSaves) checkSaver(id);
}

bool SaveHandle::saveSaver(SaveID id) {
    if (!checkSaveFolder()) return false;
    return writeText(id, recordTextOf(id));
}

std::string SaveHandle::recordTextOf(SaveID id) const {
    const MainData& data = MainData::Instance();
    switch (id) {
    case SaveID::Config: return saveText(data.configData);
    case SaveID::BookSave: return saveText(data.bookData);
    default: return saveText(data.nowData);
    }
}

bool SaveHandle::writeText(SaveID id, const std::string& text) {
    return folder().write(fileName(id), text, &DataFolder::isJsonObject);
}

ValueMap SaveHandle::readSaver(SaveID id, bool& recovered) {
    // Creates a missing file before the read. The result can be ignored because the read has "{}"
    // to fall back on.
    checkSaver(id);
    DataFolder::ReadResult result = folder().read(fileName(id), &DataFolder::isJsonObject, "{}");
    recovered = result.source == DataFolder::Source::Defaults;
    ValueMap fields;
    readSaveText(result.content, fields);
    return fields;
}

template <class R>
R SaveHandle::loadRecord(SaveID id, R record) {
    bool recovered = false;
    ValueMap fields = readSaver(id, recovered);
    // Copied before the saved fields are applied, because resetInvalid needs the untouched
    // defaults to restore from.
    const R fallback = record;
    std::vector<RejectedField> rejected = recordFromSavedValues(record, fields);
    // Only ConfigData gets this second check. With if constexpr the call is not compiled for the
    // other records, so they need no resetInvalid.
    if constexpr (std::is_same_v<R, ConfigData>) {
        for (RejectedField& field : record.resetInvalid(fallback)) rejected.push_back(std::move(field));
    }
    for (const RejectedField& field : rejected)
        Debuger::LogWarning("SaveHandle: \"" + folder().filePath(fileName(id)) + "\": the field \"" + field.name +
                            "\" holds " + field.value + ", which is not valid; using the default");
    if (recovered) {
        Debuger::LogWarning("SaveHandle: \"" + std::string(fileName(id)) + "\" could not be read; using the defaults");
        // Writes the local record and not saveSaver(id), which would store whatever MainData holds
        // now instead of the record just loaded.
        writeText(id, saveText(record));
    }
    return record;
}

ConfigData SaveHandle::loadSaver_configData() { return loadRecord(SaveID::Config, ConfigData::defaults()); }

BookData SaveHandle::loadSaver_bookData() { return loadRecord(SaveID::BookSave, BookData()); }

NowData SaveHandle::loadSaver_nowData(SaveID id) { return loadRecord(id, NowData()); }

} // namespace QuillFrameWork
