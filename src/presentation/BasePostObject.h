#pragma once
// A one-shot screen effect started from a row of the post-processing table:
// on start it switches its kind's effect on in the volume's profile, on stop
// it switches it off again. The kinds (TransitionPostObject,
// RefractionPostObject, OverlayPostObject) drive the effect's numbers.
#include "core/BaseObject.h"
#include "host/WeakRef.h"
#include "presentation/BasePostProcessConfig.h"

#include <memory>
#include <string>

namespace QuillHost {
class PostProcessVolume;
struct PostProcessProfile;
} // namespace QuillHost

namespace QuillFrameWork {

class BasePostObject : public BaseObject {
public:
    void setUp(QuillHost::WeakRef<QuillHost::PostProcessVolume> volume, std::string kind,
               std::shared_ptr<const BasePostProcessConfig> configuration);
    void start() override;
    void stop() override;
    // A second request of the same kind while this one runs.
    virtual void reset() {}

    std::string type;
    QuillHost::WeakRef<QuillHost::PostProcessVolume> postProcessVolume;
    std::shared_ptr<const BasePostProcessConfig> config;
    bool isOver = false;

protected:
    // The profile being driven; null once the volume is gone.
    QuillHost::PostProcessProfile* profile() const;
    // Switches the kind's effect on or off in the profile.
    virtual void setActive(QuillHost::PostProcessProfile& profile, bool active) = 0;
    float delay() const { return config ? config->delay : 0.f; }
    std::string url() const { return config ? config->url : std::string(); }
};

} // namespace QuillFrameWork
