/*
 * Turns a step name into either an animator trigger or a clip that the room looks up. The room is
 * kept by plain pointer, so it has to outlive the cell.
 */
#include "presentation/SightShowCell.h"

#include "core/Debuger.h"
#include "core/RandomSync.h"
#include "presentation/RoomCtrler.h"

using QuillFrameWork::Debuger;

SightShowCell::SightShowCell(RoomCtrler& room, std::shared_ptr<const QuillHost::VideoClip> clip, bool loop)
    : isMovOrAnima(true), vc(std::move(clip)), isLoop(loop), roomCtrler(&room) {}

SightShowCell::SightShowCell(RoomCtrler& room, const std::string& name, bool loop) : isLoop(loop), roomCtrler(&room) {
    if (!name.empty() && name.front() == '*') {
        isMovOrAnima = false;
        animaTrigger = name.substr(1);
        return;
    }
    std::string clipName = name;
    if (clipName == RandomTakeName) {
        // A roll of 0.5 gives 1 + 1 = 2. A roll of exactly 1 would give 4, which the next line
        // holds at 3.
        int take = 1 + static_cast<int>(RandomLooks::CCRANDOM_0_1() * 3.f);
        clipName += std::to_string(take > 3 ? 3 : take);
        Debuger::LogWarning("待做处理：视频资源多个中随机选择1个播放");
    }
    vc = room.clipNamed(clipName);
}

std::string SightShowCell::label() const {
    if (!isMovOrAnima) return "*" + animaTrigger;
    return vc ? vc->name : std::string("(none)");
}
