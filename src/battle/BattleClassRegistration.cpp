#include "battle/BattleClassRegistration.h"

#include "battle/CardParaObject.h"
#include "battle/QueueActionObject.h"
#include "data/DataUtils.h"

void registerBattleClasses(QuillFrameWork::DataUtils& utils) {
    utils.registerClass<QueueActionObject, QueueActionObject>("QueueActionObject");
    // The card kinds are known by name before their classes are written, so
    // tables can be checked; each kind replaces its placeholder here with
    // registerClass<CardObject, Kind>(name) when it is written.
    for (auto& [type, name] : CardParaObject::cardClassNames()) utils.registerPlaceholder(name);
}
