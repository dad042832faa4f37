/*
 * Registers QueueActionObject with DataUtils under the string it is made by.
 */
#include "battle/BattleClassRegistration.h"

#include "battle/QueueActionObject.h"
#include "data/DataUtils.h"

void registerBattleClasses(QuillFrameWork::DataUtils& utils) {
    utils.registerClass<QueueActionObject, QueueActionObject>("QueueActionObject");
}
