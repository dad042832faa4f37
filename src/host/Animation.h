#pragma once
// Plays animation clips by name on its object, one at a time.
#include "host/AnimationClip.h"
#include "host/Component.h"
#include "core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace QuillHost {

class SceneObject;

class Animation : public Component {
public:
    // Raised with the clip's name when a clip that does not loop ends.
    QuillFrameWork::Event<const std::string&> onFinished;

    void addClip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* clip(const std::string& name) const;
    const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return clips_; }

    // Starts a clip from its beginning; false when there is no such clip.
    bool play(const std::string& name);
    void stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool isPlaying(const std::string& name) const;
    // The clip playing or last played, or none.
    const AnimationClip* currentClip() const { return current_.get(); }
    float time() const { return time_; }
    float speed = 1.f;

    // Applies a clip to an object at a time (used by Animator too).
    static void sample(SceneObject& object, const AnimationClip& clip, float time);

    void readFields(FieldReader& fields) override;
    std::unique_ptr<Component> clone() const override;

protected:
    void update(float dt) override;
    void awake() override;

private:
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> current_;
    const AnimationClip* playing_ = nullptr;
    float time_ = 0.f;
    std::vector<std::string> pendingClips_;
    std::string playOnAwake_;
};

} // namespace QuillHost
