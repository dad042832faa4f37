// Feeds arbitrary bytes to the text-table reader, both ways it reads, and
// expands the markup of every text it finds.
#include "data/TableLoadError.h"
#include "data/TextLib.h"
#include "data/TextTableReader.h"
#include "core/Debuger.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace QuillFrameWork;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debuger::setLevel(LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        TextTable table = TextTableReader::read(text, "ch/UIText.tsv", "Data/Text/ch/UIText");
        for (const auto& [id, entry] : table.texts) TextLib::CheckSpecalWord(entry);
    } catch (const TableLoadError&) {
    }
    TableProblems problems;
    TextTableReader::read(text, "ch/UIText.tsv", problems);
    TextLib::CheckSpecalWord(text);
    return 0;
}
