// The card kinds, live-number classes and buffs are made by name.
#include "battle/BuffObject.h"
#include "battle/CardActiveData.h"
#include "battle/CardClassRegistration.h"
#include "battle/CardObject.h"
#include "battle/CardParaObject.h"
#include "battle/PoisonBuffObject.h"
#include "data/DataUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

namespace {

using QuillFrameWork::CardType;
using QuillFrameWork::DataUtils;

// Walks the kind-to-name table, so a kind added there without a registered class fails here. The
// boss's name is looked up too before it is skipped, so an unregistered name must not make the
// lookup throw.
TEST(KindRegistrationTest, EveryKindButTheBossIsMadeByItsClassName) {
    DataUtils utils;
    registerCardClasses(utils);
    for (const auto& [kind, name] : CardParaObject::cardClassNames()) {
        std::unique_ptr<CardObject> card = utils.getActivator<CardObject>(name);
        if (kind == CardType::Boss) {
            EXPECT_FALSE(utils.hasClass(name)) << "the boss comes with the skills";
            continue;
        }
        ASSERT_NE(card, nullptr) << name;
        // The class name of the object is the registered name.
        EXPECT_NE(std::string(typeid(*card).name()).find(name), std::string::npos) << name;
    }
}

// Asks for the classes by name through the base type, then checks behaviour that depends on the
// derived one. An eye with all zeros is not over, and a weapon started with (4, 4, 2, 0) ends at
// point 3 and life 1 after the two calls, so setting the point to 0 does not empty it.
TEST(KindRegistrationTest, LiveNumberClassesKeepTheirOwnRules) {
    DataUtils utils;
    registerCardClasses(utils);
    for (const char* name : {"CardActiveData", "WeaponCardActiveData", "DrugCardActiveData", "EyeCardActiveData",
                             "MouthCardActiveData", "EmptyCardActiveData"})
        EXPECT_NE(utils.getActivator<CardActiveData>(name), nullptr) << name;
    auto eye = utils.getActivator<CardActiveData>("EyeCardActiveData");
    eye->init(0, 0, 0, 0);
    EXPECT_FALSE(eye->isOver());
    auto weapon = utils.getActivator<CardActiveData>("WeaponCardActiveData");
    weapon->init(4, 4, 2, 0);
    weapon->addPoint(-1);
    weapon->setPoint(0);
    EXPECT_EQ(weapon->cardLife(), 1);
    EXPECT_EQ(weapon->cardPoint(), 3);
}

TEST(KindRegistrationTest, BuffsAreMadeAsCardBuffs) {
    DataUtils utils;
    registerCardClasses(utils);
    // The temporary owner lives until the whole comparison is done, so the raw pointer is still
    // valid when tested. The cast gives null for a wrong class as well as for a missing one.
    EXPECT_NE(dynamic_cast<BuffObject*>(utils.getActivator<CardBuff>("BuffObject").get()), nullptr);
    EXPECT_NE(dynamic_cast<PoisonBuffObject*>(utils.getActivator<CardBuff>("PoisonBuffObject").get()), nullptr);
}

// Registration is kept per DataUtils, which is why the other tests can each register on their own
// instance without hitting this error.
TEST(KindRegistrationTest, RegisteringTwiceIsAnError) {
    DataUtils utils;
    registerCardClasses(utils);
    EXPECT_THROW(registerCardClasses(utils), std::logic_error);
}

} // namespace
