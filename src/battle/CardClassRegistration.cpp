/*
 * Fills the registry from which cards, their live numbers and their buffs are made by class name
 * at run time. Each entry ties a name to a concrete class under the base type it is asked for by,
 * so the same base must be used when looking it up.
 */
#include "battle/CardClassRegistration.h"

#include "battle/BuffObject.h"
#include "battle/CardActiveData.h"
#include "battle/ChestCardObject.h"
#include "battle/DrugCardActiveData.h"
#include "battle/DrugCardObject.h"
#include "battle/EmptyCardActiveData.h"
#include "battle/EmptyHandCardObject.h"
#include "battle/ExtraCardObject.h"
#include "battle/EyeCardActiveData.h"
#include "battle/EyeCardObject.h"
#include "battle/MonsterCardObject.h"
#include "battle/MouthCardActiveData.h"
#include "battle/MouthCardObject.h"
#include "battle/NPCCardObject.h"
#include "battle/PlayerCardObject.h"
#include "battle/PoisonBuffObject.h"
#include "battle/WeaponCardActiveData.h"
#include "battle/WeaponFCardObject.h"
#include "data/DataUtils.h"

void registerCardClasses(QuillFrameWork::DataUtils& utils) {
    // The compiler does not check the text against the class, so a renamed class needs its string,
    // and whatever data or code spells that name, changed with it.
    utils.registerClass<CardObject, PlayerCardObject>("PlayerCardObject");
    utils.registerClass<CardObject, EmptyHandCardObject>("EmptyHandCardObject");
    utils.registerClass<CardObject, WeaponFCardObject>("WeaponFCardObject");
    utils.registerClass<CardObject, EyeCardObject>("EyeCardObject");
    utils.registerClass<CardObject, MouthCardObject>("MouthCardObject");
    utils.registerClass<CardObject, MonsterCardObject>("MonsterCardObject");
    utils.registerClass<CardObject, ChestCardObject>("ChestCardObject");
    utils.registerClass<CardObject, DrugCardObject>("DrugCardObject");
    utils.registerClass<CardObject, NPCCardObject>("NPCCardObject");
    utils.registerClass<CardObject, ExtraCardObject>("ExtraCardObject");

    // The base is registered under itself, so plain live numbers can be made by name just like the
    // specialised ones.
    utils.registerClass<CardActiveData, CardActiveData>("CardActiveData");
    utils.registerClass<CardActiveData, WeaponCardActiveData>("WeaponCardActiveData");
    utils.registerClass<CardActiveData, DrugCardActiveData>("DrugCardActiveData");
    utils.registerClass<CardActiveData, EyeCardActiveData>("EyeCardActiveData");
    utils.registerClass<CardActiveData, MouthCardActiveData>("MouthCardActiveData");
    utils.registerClass<CardActiveData, EmptyCardActiveData>("EmptyCardActiveData");

    // Buffs are looked up as CardBuff, the type through which a card holds them.
    utils.registerClass<CardBuff, BuffObject>("BuffObject");
    utils.registerClass<CardBuff, PoisonBuffObject>("PoisonBuffObject");
}
