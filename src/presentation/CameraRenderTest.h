#pragma once
// The old-film pass: a new grain pattern every eighth frame (the grain
// itself is the screen-effect stack's, set through the volume's profile),
// and now and then a burst of dust specks and scratches, drawn as images
// over everything. It sits on the film canvas; the dust and scratch images
// are the children of its children "Dust" and "Scratches".
#include "host/Component.h"
#include "presentation/DustObject.h"
#include "presentation/FilmRandom.h"
#include "presentation/ScratchObject.h"

#include <map>
#include <string>
#include <vector>

namespace QuillHost {
class PostProcessVolume;
}

enum class RenderStep { Grain = 0, GrainOutput = 1, Scratches = 2, ImageSwirl = 3, GaussBlurFlower = 4, Bloom = 5 };
enum class DustCycleState { Prepare = 0, Stay = 1 };
enum class ScratchesState { Prepare = 0, Stay = 1 };

class CameraRenderTest : public QuillHost::Component {
public:
    static const std::map<RenderStep, std::string> ShaderNames;

    std::vector<QuillFrameWork::DustObject> dustObjectList;
    DustCycleState _dustState = DustCycleState::Prepare;
    int dustDelay = 0, currentDustDelay = 0;
    std::vector<QuillFrameWork::ScratchObject> scratchObjectList;
    ScratchesState _scratchesState = ScratchesState::Prepare;
    int scratchesDelay = 0, currentScratchesDelay = 0;
    int scratchCount = 0;

    float GrainIntensity = 0.2f;
    float pixelSize = 1.6f;
    int interval = 8;
    int frame = 1;

    // One rendered frame: grain, scratches, dust (the volume may be absent).
    void renderFrame(QuillHost::PostProcessVolume* volume, QuillHost::Vector2 screen);

    void readFields(QuillHost::FieldReader& fields) override;
    std::unique_ptr<QuillHost::Component> clone() const override;

protected:
    void awake() override;
    void update(float dt) override;

private:
    void enterDustPrepare();
    void enterScratchesPrepare();
    void updateDust(int stepFrames, QuillHost::Vector2 screen);
    void updateScratches(int stepFrames, QuillHost::Vector2 screen);
    QuillHost::PostProcessVolume* findVolume() const;

    QuillFrameWork::FilmRandom random_;
};
