/*
 * Binds the presentation component types to the names under which the component registry knows
 * them. The string is independent of the C++ type: renaming a class leaves stored templates
 * working, while changing a string cuts off those that use it.
 */
#include "presentation/PresentationComponents.h"

#include "host/ComponentRegistry.h"
#include "host/PostProcessVolume.h"
#include "presentation/AimProto.h"
#include "presentation/AniSoundHandle.h"
#include "presentation/AnimeEventObj.h"
#include "presentation/AutoDestroy.h"
#include "presentation/RoomCtrler.h"
#include "presentation/CameraRenderTest.h"
#include "presentation/FollowCamera.h"
#include "presentation/PostEffectBase.h"
#include "presentation/PostProcessManager.h"

namespace QuillFrameWork {

void registerPresentationComponents() {
    auto& registry = QuillHost::ComponentRegistry::instance();
    registry.add<AimProto>("AimProto");
    registry.add<AutoDestroy>("AutoDestroy");
    registry.add<AnimeEventObj>("AnimeEventObj");
    registry.add<AniSoundHandle>("AniSoundHandle");
    // RoomCtrler, like PostProcessManager below, is a global class found by outward lookup; a
    // class of the same name in this namespace would hide it.
    registry.add<RoomCtrler>("RoomCtrler");
    // The volume the screen effects drive (an engine-layer kind).
    registry.add<QuillHost::PostProcessVolume>("PostProcessVolume");
    registry.add<PostProcessManager>("PostProcessManager");
    registry.add<CameraRenderTest>("CameraRenderTest");
    registry.add<FollowCamera>("FollowCamera");
    registry.add<PostEffectBase>("PostEffectBase");
}

} // namespace QuillFrameWork
