// Start-up cost of the content: every parameter table read and turned into
// the main data's records and lookups, and the text table of the set
// language read, from the shipped resources (QUILL_RESOURCES or the
// resources folder found beside the build).
#include "data/MainData.h"
#include "data/ParmLib.h"
#include "data/TableLoadError.h"
#include "data/TextLib.h"
#include "core/Debuger.h"

#include <benchmark/benchmark.h>

using namespace QuillFrameWork;

namespace {

void forgetLoadedData() {
    ParmLib::Instance().ReleaseCSVs();
    TextLib::Instance().ReleaseCSVs();
}

void BM_LoadTablesAndTextsIntoMainData(benchmark::State& state) {
    Debuger::setLevel(LogLevel::Error);
    try {
        for (auto _ : state) {
            forgetLoadedData();
            MainData& data = MainData::Instance();
            data.Init();
            data.reloadData();
            // A first start picks the language from the system before any text is read.
            if (data.configData.language == LanguageType::none) data.configData.language = LanguageType::CH;
            benchmark::DoNotOptimize(TextLib::Instance().GetKeyBook(EnumStrCsvType::UIText).size());
        }
        const MainData& data = MainData::Instance();
        state.counters["cards"] = static_cast<double>(data.cardDatas.size());
        state.counters["skills"] = static_cast<double>(data.cardSkillDatas.size());
        state.counters["desks"] = static_cast<double>(data.deskProtoDatas.size());
        state.counters["texts"] = static_cast<double>(TextLib::Instance().GetKeyBook(EnumStrCsvType::UIText).size());
    } catch (const TableLoadError& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_LoadTablesAndTextsIntoMainData)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
