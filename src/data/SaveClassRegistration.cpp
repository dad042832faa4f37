/*
 * Binds three class names to concrete types on the DataUtils it is given: the two module handlers
 * under IDataHandler, the card record under NSObject.
 */
#include "data/SaveClassRegistration.h"

#include "data/CardCacheData.h"
#include "data/DataUtils.h"
#include "data/handlers/BattleProcessDataHandler.h"
#include "data/handlers/SystemDataHandler.h"

namespace QuillFrameWork {

void registerSaveClasses(DataUtils& utils) {
    utils.registerClass<IDataHandler, SystemDataHandler>("SystemDataHandler");
    utils.registerClass<IDataHandler, BattleProcessDataHandler>("BattleProcessDataHandler");
    utils.registerClass<NSObject, CardCacheData>("CardCacheData");
}

} // namespace QuillFrameWork
