#include "presentation/PresentationComponents.h"

#include "host/ComponentRegistry.h"
#include "presentation/AimProto.h"
#include "presentation/AniSoundHandle.h"
#include "presentation/AnimeEventObj.h"
#include "presentation/AutoDestroy.h"
#include "presentation/RoomCtrler.h"

namespace QuillFrameWork {

void registerPresentationComponents() {
    auto& registry = QuillHost::ComponentRegistry::instance();
    registry.add<AimProto>("AimProto");
    registry.add<AutoDestroy>("AutoDestroy");
    registry.add<AnimeEventObj>("AnimeEventObj");
    registry.add<AniSoundHandle>("AniSoundHandle");
    registry.add<RoomCtrler>("RoomCtrler");
}

} // namespace QuillFrameWork
