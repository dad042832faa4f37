// The cost of drawing card pictures: every recipe of the gallery painted at
// the card picture's size, at display density (1) and for high-DPI screens (2).
// A battle shows a part of the gallery; drawing all of it must stay within
// the second of the loading screen before a battle.
#include "host/PictureRecipe.h"
#include "host/Resources.h"
#include "host/sdl/SpriteGenerator.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace QuillHost;

namespace {

std::vector<std::string> galleryNames() {
    std::vector<std::string> names;
    for (const std::string& file : Resources::instance().listFolder("Pictures"))
        if (file.ends_with(".json") && !file.starts_with("part_")) names.push_back("pic:" + file.substr(0, file.size() - 5));
    return names;
}

void BM_DrawWholeGallery(benchmark::State& state) {
    const float density = float(state.range(0));
    const std::vector<std::string> names = galleryNames();
    if (names.empty()) {
        state.SkipWithError("no pictures under the resource root");
        return;
    }
    for (auto _ : state)
        for (const std::string& name : names)
            benchmark::DoNotOptimize(SpriteGenerator::generate(name, 120.f, 104.f, density).width());
    state.counters["pictures"] = double(names.size());
}
BENCHMARK(BM_DrawWholeGallery)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
