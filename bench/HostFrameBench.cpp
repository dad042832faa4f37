// One frame of the engine layer with a busy scene: 2,000 objects (100 card
// views of 20 parts each, with images and texts), 500 tweens running, the
// pointer moving over them so every frame hit-tests the whole screen.
// BM_HostFrame/<objects> runs the same scene at other sizes (a tween for
// every fourth object), to see how a frame grows with the object count.
#include "host/FadeGroup.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "host/null/NullBackend.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace QuillHost;

namespace {

constexpr int kPartsPerCard = 19; // plus the card itself: 20 objects a card

struct BusyScene {
    NullBackend backend;
    Host host{&backend};
    std::vector<SceneObject*> objects;

    explicit BusyScene(int objectCount) {
        const int cards = objectCount / (kPartsPerCard + 1);
        const int tweens = objectCount / 4;
        SceneObject* canvas = host.createObject("canvas");
        canvas->addRectTransform().setSizeDelta({1920, 1080});
        canvas->rectTransform()->setAnchoredPosition({960, 540});
        for (int c = 0; c < cards; ++c) {
            SceneObject* card = host.createObject("card" + std::to_string(c), canvas);
            RectTransform& r = card->addRectTransform();
            r.setSizeDelta({200, 300});
            r.setAnchoredPosition({static_cast<float>(-900 + (c % 10) * 190), static_cast<float>(-450 + (c / 10 % 10) * 95)});
            card->addComponent<Image>()->setSprite("paper:card");
            card->addComponent<FadeGroup>();
            objects.push_back(card);
            for (int p = 0; p < kPartsPerCard; ++p) {
                SceneObject* part = host.createObject("part" + std::to_string(p), card);
                RectTransform& pr = part->addRectTransform();
                pr.setSizeDelta({40, 30});
                pr.setAnchoredPosition({static_cast<float>(-80 + (p % 5) * 40), static_cast<float>(-120 + (p / 5) * 60)});
                if (p % 2 == 0) {
                    part->addComponent<Image>()->setSprite("paper:icon");
                } else {
                    auto* t = part->addComponent<Text>();
                    t->setText("<size=24>" + std::to_string(p) + "</size>/9");
                    t->setRaycastTarget(false);
                }
                objects.push_back(part);
            }
        }
        // 500 endless tweens of every kind, spread over cards and parts.
        for (int i = 0; i < tweens; ++i) {
            SceneObject* o = objects[static_cast<size_t>(i * 4 % objects.size())];
            float d = 0.5f + static_cast<float>(i % 7) * 0.1f;
            switch (i % 4) {
            case 0: host.tweens().localMove(*o, o->localPosition() + Vector3{0, 20, 0}, d); break;
            case 1: host.tweens().scale(*o, {1.2f, 1.2f, 1}, d).setEase(Ease::OutBack); break;
            case 2: host.tweens().rotate(*o, {0, 0, 15}, d).setEase(Ease::InOutSine); break;
            default:
                if (auto* g = o->getComponent<FadeGroup>())
                    host.tweens().fade(*g, 0.5f, d);
                else
                    host.tweens().value(0, 1, d, [](float) {});
            }
        }
        for (auto& t : host.tweens().tweensOf(nullptr)) t.setLoops(-1, LoopType::Yoyo);
        for (SceneObject* o : objects)
            for (auto& t : host.tweens().tweensOf(o)) t.setLoops(-1, LoopType::Yoyo);
    }
};

void BM_HostFrame(benchmark::State& state) {
    BusyScene scene(static_cast<int>(state.range(0)));
    float x = 0.f;
    for (auto _ : state) {
        x = x > 1900.f ? 0.f : x + 7.f;
        scene.backend.movePointer({x, 540.f});
        scene.host.step(NullBackend::kFrame);
    }
    state.counters["objects"] = static_cast<double>(scene.objects.size() + 1);
    state.counters["tweens"] = scene.host.tweens().activeCount();
}
BENCHMARK(BM_HostFrame)->Arg(2000)->Arg(500)->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
