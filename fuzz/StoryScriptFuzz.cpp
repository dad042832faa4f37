// A story script, parsed twice: the second parse must start afresh.
#include "FuzzMain.h"

#include "ui/StoryExplainTools.h"

using QuillFrameWork::StoryExplainTools;

// Parses each script twice on the one shared StoryExplainTools and traps if the page counts
// differ. The textOf stub answers any id with a made-up text.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuillFrameWork::Debuger::setLevel(QuillFrameWork::LogLevel::Off);
    StoryExplainTools::Instance().textOf = [](int id) { return "text" + std::to_string(id); };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto script = StoryExplainTools::scriptFromText(fuzzText(data, size));
    StoryExplainTools& tools = StoryExplainTools::Instance();
    size_t pages = tools.StoryExplainer(script).size();
    if (tools.StoryExplainer(script).size() != pages) __builtin_trap();
    // The map and praID are as the second parse left them: with praID 3, a label pointing at 0 or
    // 4 traps.
    for (const auto& [label, paragraph] : tools.pageToPra)
        if (paragraph < 1 || paragraph > tools.praID) __builtin_trap();
    return 0;
}
