// Frames of real battles, as the headless runner plays them: the greedy bot
// plays a shipped level from its first step to its end, with the battle's
// own auto-saves and the store's writes on the way.
//
//   BM_BattleFrame/<level>   one game; p50, p99 and worst of the frames in
//                            battle (microseconds, the step of the host alone),
//                            in processor time of the game thread (cpu_*) and
//                            in wall time (wall_*, which a busy machine inflates)
//   BM_Playthrough/<level>   whole games, start-up of each game included;
//                            timesRealTime: game seconds per wall second
//
// The resources come from QUILL_RESOURCES, else the source tree's.
// QUILL_BENCH_WORST=1 lists the costliest frames (their numbers in battle).
#include "host/Resources.h"
#include "tools/Bot.h"
#include "tools/GamePlayer.h"
#include "tools/GameSimSession.h"
#include "tools/HeadlessGame.h"
#include "tools/SimSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace QuillTools;

namespace {

constexpr int kLevels[] = {1, 2, 3, 4, 5, 6, 102};

HeadlessGame& game() {
    static HeadlessGame* made = [] {
        auto* g = new HeadlessGame;
        const char* root = std::getenv("QUILL_RESOURCES");
        g->prepare(root ? root : QUILL_SOURCE_RESOURCES, "");
        return g;
    }();
    return *made;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    auto at = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

void BM_BattleFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    GameSimSession::FrameTimes frames;
    // The game's frames: its views are made before the battle opens.
    game().setViewsMadeAhead(true);
    for (auto _ : state) {
        std::unique_ptr<SimSession> session = game().start(level, 1);
        auto* gameSession = dynamic_cast<GameSimSession*>(session.get());
        if (!gameSession) {
            state.SkipWithError("not the game's own session");
            return;
        }
        gameSession->recordFrameTimes(&frames, true);
        std::unique_ptr<Bot> bot = Bot::make("greedy", 1);
        GameRecord record = GamePlayer::play(*session, *bot);
        gameSession->recordFrameTimes(nullptr, true);
        benchmark::DoNotOptimize(record.actions);
    }
    state.counters["frames"] = static_cast<double>(frames.cpu.size());
    if (std::getenv("QUILL_BENCH_WORST")) {
        std::vector<std::pair<double, size_t>> byCost;
        for (size_t i = 0; i < frames.cpu.size(); ++i) byCost.emplace_back(frames.cpu[i], i);
        std::sort(byCost.rbegin(), byCost.rend());
        for (size_t i = 0; i < std::min<size_t>(15, byCost.size()); ++i)
            std::fprintf(stderr, "frame %zu: %.0f us\n", byCost[i].second, byCost[i].first);
    }
    for (auto& [name, times] : {std::pair{"cpu", &frames.cpu}, std::pair{"wall", &frames.wall}}) {
        const std::string at(name);
        state.counters[at + "_p50_us"] = percentile(*times, 0.50);
        state.counters[at + "_p99_us"] = percentile(*times, 0.99);
        state.counters[at + "_worst_us"] = times->empty() ? 0.0 : *std::max_element(times->begin(), times->end());
    }
}

void BM_Playthrough(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double simSeconds = 0.0, wallSeconds = 0.0;
    // The runner's way: views made on first need.
    game().setViewsMadeAhead(false);
    for (auto _ : state) {
        auto started = std::chrono::steady_clock::now();
        std::unique_ptr<SimSession> session = game().start(level, 1);
        std::unique_ptr<Bot> bot = Bot::make("greedy", 1);
        GamePlayer::play(*session, *bot);
        simSeconds += session->simSeconds();
        session.reset();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    state.counters["timesRealTime"] = wallSeconds > 0 ? simSeconds / wallSeconds : 0.0;
}

void levels(benchmark::internal::Benchmark* b) {
    for (int level : kLevels) b->Arg(level);
}

BENCHMARK(BM_BattleFrame)->Apply(levels)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Playthrough)->Apply(levels)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
