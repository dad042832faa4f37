// Start-up to the first frame, and the CPU time of a frame on a busy table,
// for the desktop game. By default it runs on SDL's off-screen video driver
// with the software renderer, so it needs no display (drawing on the CPU is
// then most of a frame, and the screen effects that are too slow there are
// skipped). With QUILL_BENCH_GPU=1 it opens a real window with the GPU
// renderer instead (run it under a desktop or xvfb-run). The figures are
// the wall time of a frame (the iteration time), the CPU time of every
// thread of the process in it (sprite workers and a software rasteriser's
// threads included) and, apart, the game thread's.
#include "app/DemoCardFace.h"
#include "app/DemoDesk.h"
#include "app/GameSetup.h"
#include "host/Host.h"
#include "host/PostProcessVolume.h"
#include "host/Resources.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "host/Tween.h"
#include "host/sdl/SdlBackend.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

using namespace QuillHost;

namespace {

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

bool useGpu() {
    const char* v = std::getenv("QUILL_BENCH_GPU");
    return v && std::string(v) == "1";
}

std::unique_ptr<SdlBackend> makeBackend() {
    if (!useGpu()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlBackendOptions o;
    o.hidden = !useGpu();
    o.software = !useGpu();
    const char* renderer = std::getenv("QUILL_RENDERER");
    o.openGl = !renderer || std::string(renderer) != "sdl";
    o.gamepads = false;
    std::string error;
    auto b = SdlBackend::create(o, error);
    if (!b) std::fprintf(stderr, "no backend: %s\n", error.c_str());
    return b;
}

// From nothing to the demo desk's first frame on the screen: SDL, window,
// renderer, fonts, the scene from its template, the first draw.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto backend = makeBackend();
        if (!backend) {
            state.SkipWithError("no backend");
            return;
        }
        {
            Host host(backend.get());
            QuillApp::GameSetup::registerAll(host);
            host.loadScene(QuillApp::DemoDesk::kSceneName);
            host.step(1.f / 60.f);
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            state.counters["pending_sprites"] = backend->pendingSprites();
        }
        backend.reset();
    }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Every effect of the stack at once, as at a low heart during a transition
// with the hurt overlay and the boss's refraction.
void everyEffectOn(Host& host) {
    auto* volume = const_cast<PostProcessVolume*>(PostProcessVolume::find(host));
    if (!volume) return;
    PostProcessProfile& p = volume->profile;
    p.lensDistortion = {true, 19.f, 1.f, 1.f, 0.1f, -0.05f, 1.f};
    p.vignette.active = true;
    p.vignette.intensity = 0.56f;
    p.colorGrading.active = true;
    p.colorGrading.mixerRed = {100.f, 0.f, 50.f};
    p.colorGrading.saturation = 10.f;
    p.colorGrading.contrast = 10.f;
    p.colorGrading.colorFilterOn = true;
    p.colorGrading.colorFilter = Color(1.f, 0.9f, 0.9f);
    p.bloom.active = true;
    p.bloom.intensity = 0.3f;
    p.chromaticAberration = {true, 0.3f};
    p.filmGrain.active = true;
    p.transition = {true, 0.4f, 1.f, "transition_paper_tear"};
    p.refraction = {true, 0.6f, "refraction_rain_glass"};
    p.overlay = {true, 0.5f, "overlay_hurt_red"};
}

// The demo desk with 40 more cards sliding, turning and pulsing and their
// numbers changing, under the demo's screen-effect stack (state.range(0)
// 1: every effect on).
void BM_BusyTableFrame(benchmark::State& state) {
    auto backend = makeBackend();
    if (!backend) {
        state.SkipWithError("no backend");
        return;
    }
    Host host(backend.get());
    QuillApp::GameSetup::registerAll(host);
    host.loadScene(QuillApp::DemoDesk::kSceneName);
    SceneObject* table = host.find("DemoDesk/table");
    std::vector<SceneObject*> cards;
    const char* papers[] = {"paper:enemy:", "paper:plain:", "paper:mind:", "paper:special:", "paper:kraft:"};
    const char* pictures[] = {"cut:monster:", "cut:blade:", "cut:bottle:", "cut:chest:", "cut:figure:"};
    for (int i = 0; i < 40; ++i) {
        SceneObject* card = host.instantiate("Prefabs/Demo/DemoCard", table);
        auto face = std::make_unique<QuillApp::DemoCardFace>();
        face->title = i % 2 ? "咬人的影子" : "Rusty Knife";
        face->paper = std::string(papers[i % 5]) + std::to_string(i);
        face->picture = std::string(pictures[i % 5]) + std::to_string(i);
        face->point = i % 9 + 1;
        face->defence = i % 3;
        face->life = i % 5 + 1;
        face->skill = i % 3 ? "夜袭" : "Bleed 1";
        card->addComponent(std::move(face));
        float x = 100.f + float(i % 10) * 110.f, y = 120.f + float(i / 10) * 150.f;
        card->rectTransform()->setAnchoredPosition({x, y});
        card->setLocalScale({0.6f, 0.6f, 1.f});
        host.tweens().anchorMove(*card, {x + 60.f, y + 30.f}, 0.7f + 0.05f * float(i % 7)).setLoops(-1, LoopType::Yoyo);
        host.tweens().rotate(*card, {0.f, 0.f, 6.f}, 0.3f + 0.03f * float(i % 5)).setLoops(-1, LoopType::Yoyo);
        host.tweens().scale(*card, {0.66f, 0.66f, 1.f}, 0.5f).setLoops(-1, LoopType::Yoyo);
        cards.push_back(card);
    }
    if (state.range(0) == 1) everyEffectOn(host);
    // The first second: sprites and texts made.
    for (int i = 0; i < 60; ++i) host.step(1.f / 60.f);
    double worst = 0.0, total = 0.0, allCpu = 0.0, gameCpu = 0.0, kept = 0.0, shaded = 0.0;
    long long frames = 0, over8 = 0, over33 = 0;
    for (auto _ : state) {
        // A hit lands somewhere every frame: a number changes.
        if (SceneObject* n = cards[size_t(frames % 40)]->find("pointTag/num"))
            if (auto* t = n->getComponent<Text>()) t->setText(std::to_string(frames % 9 + 1));
        double c0 = threadCpuSeconds(), a0 = processCpuSeconds();
        auto w0 = std::chrono::steady_clock::now();
        host.step(1.f / 60.f);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
        gameCpu += threadCpuSeconds() - c0;
        kept += backend->lastKeptShare();
        shaded += backend->lastShadedPixels();
        allCpu += processCpuSeconds() - a0;
        state.SetIterationTime(wall);
        worst = std::max(worst, wall);
        total += wall;
        over8 += wall > 0.008;
        over33 += wall > 0.033;
        ++frames;
    }
    const double n = frames ? double(frames) : 1.0;
    state.counters["mean_ms"] = total / n * 1000.0;
    state.counters["worst_ms"] = worst * 1000.0;
    // Frames whose wall time missed 8 ms and 33 ms (two frames at 60 Hz).
    state.counters["over_8ms"] = double(over8);
    state.counters["over_33ms"] = double(over33);
    state.counters["cpu_all_ms"] = allCpu / n * 1000.0;
    state.counters["cpu_game_ms"] = gameCpu / n * 1000.0;
    state.counters["quads"] = backend->lastQuadCount();
    // Share of the scene's triangles drawn from the kept still layers.
    state.counters["kept"] = kept / n;
    // Scene pixels shaded per frame, in thousands (GL renderer).
    state.counters["shaded_kpx"] = shaded / n / 1000.0;
    state.counters["draw_calls"] = backend->lastDrawCalls();
    state.counters["gl_pages"] = backend->texturePages();
    state.SetLabel(backend->rendererName());
}
BENCHMARK(BM_BusyTableFrame)->ArgName("all_effects")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

BENCHMARK_MAIN();
