#pragma once
// The six save files in the persistent data folder, one JSON object each,
// written as UTF-8 with a byte-order mark. Each file is replaced atomically
// and keeps its last good version as a backup. A file that is not a JSON
// object is moved aside and logged; its backup is used if good, else the
// record's defaults, which are then written in its place.
#include "data/BookData.h"
#include "data/ConfigData.h"
#include "data/NowData.h"
#include "core/GameVocabulary.h"
#include "core/Singleton.h"
#include "core/Value.h"

#include <string>
#include <string_view>

namespace QuillHost {
class DataFolder;
}

namespace QuillFrameWork {

class SaveHandle : public Singleton<SaveHandle> {
public:
    // "AutoSave", "Save1", "Save2", "Save3", "BookSave", "Config".
    static std::string_view fileName(SaveID id);

    // Creates the data folder when missing.
    bool checkSaveFolder();
    // Writes the file from the main data's record when it is missing.
    bool checkSaver(SaveID id);
    void checkAllSaver();
    // Writes the main data's record of the file: Config -> configData,
    // BookSave -> bookData, every other id -> nowData. False if it failed.
    bool saveSaver(SaveID id);

    ConfigData loadSaver_configData();
    BookData loadSaver_bookData();
    NowData loadSaver_nowData(SaveID id);

    // The file text of a record: its fields by name, with the byte-order mark.
    template <class R>
    static std::string saveText(const R& record);
    // The fields of a save text; false for text that is not a JSON object.
    static bool readSaveText(std::string_view text, ValueMap& fields);

private:
    friend class Singleton<SaveHandle>;
    SaveHandle() = default;

    QuillHost::DataFolder& folder() const;
    std::string recordTextOf(SaveID id) const;
    bool writeText(SaveID id, const std::string& text);
    // The file's fields; `recovered` tells that neither it nor its backup
    // could be read.
    ValueMap readSaver(SaveID id, bool& recovered);
    template <class R>
    R loadRecord(SaveID id, R record);
};

} // namespace QuillFrameWork
