#pragma once
// Runs the one-shot screen effects: started by row id of the post-processing
// table, updated every frame by the game flow, each removed once it is over.
// One effect per kind at a time: a second request of a running kind resets
// it instead.
#include "core/SingletonData.h"
#include "host/WeakRef.h"
#include "presentation/BasePostObject.h"

#include <memory>
#include <vector>

namespace QuillHost {
class PostProcessVolume;
}

namespace QuillFrameWork {

class PostProcessingManager : public SingletonData<PostProcessingManager> {
public:
    void setVolume(QuillHost::PostProcessVolume* volume);
    QuillHost::PostProcessVolume* volume() const { return postProcessVolume.get(); }

    void addPostObject(int rowId);
    void update(float dt);
    void stop();

    QuillHost::WeakRef<QuillHost::PostProcessVolume> postProcessVolume;
    std::vector<std::unique_ptr<BasePostObject>> postObjectList;

private:
    friend class SingletonData<PostProcessingManager>;
    PostProcessingManager() = default;
};

} // namespace QuillFrameWork
