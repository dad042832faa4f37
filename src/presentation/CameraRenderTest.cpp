/*
 * Each update hands one frame to renderFrame, which writes the grain settings into the nearest
 * volume and then advances the scratch and dust timers. awake has to run first, since it collects
 * the images and draws the first waits. Grain, dust and scratches share random_, so moving one
 * draw changes the numbers that the others get afterwards.
 */
#include "presentation/CameraRenderTest.h"

#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/PostProcessVolume.h"
#include "host/SceneObject.h"

using namespace QuillFrameWork;
using QuillHost::PostProcessVolume;
using QuillHost::Vector2;

const std::map<RenderStep, std::string> CameraRenderTest::ShaderNames = {
    {RenderStep::Grain, "Custom/Grain"},         {RenderStep::GrainOutput, "Custom/Output"},
    {RenderStep::Scratches, "Custom/Scratches"}, {RenderStep::ImageSwirl, "Custom/Distort"},
    {RenderStep::GaussBlurFlower, "Custom/GaussBlurFlower"}, {RenderStep::Bloom, "Custom/Bloom"},
};

void CameraRenderTest::readFields(QuillHost::FieldReader& fields) {
    Component::readFields(fields);
    GrainIntensity = fields.number("GrainIntensity", GrainIntensity);
    pixelSize = fields.number("pixelSize", pixelSize);
    // At least 1, because renderFrame takes frame modulo interval and a zero would divide by zero.
    interval = std::max(1, fields.integer("interval", interval));
}

std::unique_ptr<QuillHost::Component> CameraRenderTest::clone() const {
    auto c = std::make_unique<CameraRenderTest>();
    c->GrainIntensity = GrainIntensity;
    c->pixelSize = pixelSize;
    c->interval = interval;
    return c;
}

void CameraRenderTest::awake() {
    dustObjectList.clear();
    scratchObjectList.clear();
    if (QuillHost::SceneObject* dust = owner().find("Dust"))
        for (QuillHost::SceneObject* image : dust->children()) dustObjectList.emplace_back(image);
    if (QuillHost::SceneObject* scratches = owner().find("Scratches"))
        for (QuillHost::SceneObject* image : scratches->children()) scratchObjectList.emplace_back(image);
    enterDustPrepare();
    enterScratchesPrepare();
}

PostProcessVolume* CameraRenderTest::findVolume() const {
    // Walks from this object up through its parents, so the nearest volume wins; null when none of
    // them carries one.
    for (QuillHost::SceneObject* o = gameObject(); o; o = o->parent())
        if (auto* v = o->getComponent<PostProcessVolume>()) return v;
    return nullptr;
}

void CameraRenderTest::update(float) { renderFrame(findVolume(), host().screenSize()); }

void CameraRenderTest::renderFrame(PostProcessVolume* volume, Vector2 screen) {
    if (volume) {
        QuillHost::FilmGrainSettings& grain = volume->profile.filmGrain;
        grain.active = true;
        grain.intensity = GrainIntensity;
        grain.pixelSize = pixelSize;
        // The old count is tested: with interval 8, counts 1 to 7 keep the pattern, and 8 draws a
        // new one and goes back to 1.
        if (frame++ % interval == 0) {
            frame = 1;
            grain.random = random_.unit();
        }
    } else {
        // Keeps the same cycle without a volume (7 to 8, 8 to 1), so the rhythm holds when one
        // appears.
        frame = frame % interval + 1;
    }
    updateScratches(1, screen);
    updateDust(1, screen);
}

void CameraRenderTest::enterDustPrepare() {
    currentDustDelay = 0;
    dustDelay = random_.range(60, 79);
    _dustState = DustCycleState::Prepare;
}

void CameraRenderTest::enterScratchesPrepare() {
    currentScratchesDelay = 0;
    scratchesDelay = random_.range(60, 79);
    _scratchesState = ScratchesState::Prepare;
}

void CameraRenderTest::updateDust(int stepFrames, Vector2 screen) {
    // Ageing comes before the burst, so a speck shown in this call does not lose a step of its
    // life at once.
    for (DustObject& d : dustObjectList) d.update(stepFrames);
    if (_dustState != DustCycleState::Prepare) return;
    currentDustDelay += stepFrames;
    if (currentDustDelay < dustDelay) return;
    // A burst: 2 or 3 specks, and the wait for the next one starts.
    _dustState = DustCycleState::Stay;
    int count = random_.range(2, 3);
    // Puts the state back to Prepare within this call, so the next wait of 60 to 79 steps already
    // runs while the specks are visible.
    enterDustPrepare();
    for (int i = 0; i < count && i < int(dustObjectList.size()); ++i) dustObjectList[size_t(i)].show(random_, screen.x);
}

void CameraRenderTest::updateScratches(int stepFrames, Vector2 screen) {
    for (ScratchObject& s : scratchObjectList) s.update(random_, stepFrames);
    if (_scratchesState != ScratchesState::Prepare) return;
    currentScratchesDelay += stepFrames;
    if (currentScratchesDelay < scratchesDelay) return;
    _scratchesState = ScratchesState::Stay;
    scratchCount = random_.range(1, 2);
    enterScratchesPrepare();
    // The size check covers a list shorter than the count; images are taken from the front of the
    // list.
    for (int i = 0; i < scratchCount && i < int(scratchObjectList.size()); ++i)
        scratchObjectList[size_t(i)].show(random_, screen.x, screen.y);
}
