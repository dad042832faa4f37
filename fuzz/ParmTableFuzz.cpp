// Feeds arbitrary bytes to the parameter-table reader, both ways it reads,
// and builds every kind of record from every row the way the loader and the
// checker do. Faults must come out as TableLoadError or as problems, never
// as a crash.
#include "data/BossData.h"
#include "data/CardData.h"
#include "data/CardEventData.h"
#include "data/CardSkillData.h"
#include "data/ConfigData.h"
#include "data/DeskData.h"
#include "data/LootData.h"
#include "data/ParmTableReader.h"
#include "data/PostProcessData.h"
#include "data/SightData.h"
#include "data/TableLoadError.h"
#include "data/TalkingData.h"
#include "core/Debuger.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace QuillFrameWork;

namespace {

template <class R>
void buildRecord(const ParmTable& table, const ParmRow& row, TableProblems* problems) {
    RowReader reader(table, row, problems);
    R record;
    try {
        if constexpr (requires { record.readRow(reader); }) record.readRow(reader);
        else reader.readColumns(record, RowReader::Conversions::Basic);
    } catch (const TableLoadError&) {
        if (problems) __builtin_trap(); // the checker never throws
    }
}

void buildEveryRecord(const ParmTable& table, TableProblems* problems) {
    for (const ParmRow& row : table.rows()) {
        if (row.key == 0) continue;
        buildRecord<CardData>(table, row, problems);
        buildRecord<CardSkillData>(table, row, problems);
        buildRecord<CardEventData>(table, row, problems);
        buildRecord<DeskData>(table, row, problems);
        buildRecord<LootData>(table, row, problems);
        buildRecord<BossData>(table, row, problems);
        buildRecord<SightData>(table, row, problems);
        buildRecord<TalkingData>(table, row, problems);
        buildRecord<PostProcessData>(table, row, problems);
        buildRecord<ConfigData>(table, row, problems);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debuger::setLevel(LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        ParmTable table = ParmTableReader::read(text, "CardParm", "CardParm.tsv");
        buildEveryRecord(table, nullptr);
    } catch (const TableLoadError&) {
    }
    TableProblems problems;
    ParmTable checked = ParmTableReader::read(text, "CardParm", "CardParm.tsv", problems);
    buildEveryRecord(checked, &problems);
    return 0;
}
