/*
 * Fills the pools in kReserves order within one call's budget, so repeated calls finish the work
 * over several frames.
 */
#include "battle_screen/BattleViewPools.h"

#include "presentation/CacheManager.h"

using QuillFrameWork::CacheManager;

bool BattleViewPools::warm(int most) {
    if (!madeAhead_) return true;
    CacheManager& pools = CacheManager::Instance();
    for (const Reserve& reserve : kReserves) {
        most -= pools.warm(reserve.poolIndex, reserve.count, most);
        if (most <= 0) return false;
    }
    return true;
}
