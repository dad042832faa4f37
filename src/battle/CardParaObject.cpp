/*
 * Maps card kinds to class names and builds the object that holds a card's live numbers. The
 * createActiveData overload that takes a kind turns it into a name through getActiveDataClassName
 * and passes that to the overload that takes a name, which asks the DataUtils registry before its
 * own table of makers. The tables are function-local statics, built on first use and constant from
 * then on.
 */
#include "battle/CardParaObject.h"

#include "battle/CardActiveData.h"
#include "battle/DrugCardActiveData.h"
#include "battle/EmptyCardActiveData.h"
#include "battle/EyeCardActiveData.h"
#include "battle/MouthCardActiveData.h"
#include "battle/WeaponCardActiveData.h"
#include "data/DataUtils.h"
#include "core/Debuger.h"

#include <functional>

using QuillFrameWork::CardType;

const std::map<CardType, std::string>& CardParaObject::cardClassNames() {
    static const std::map<CardType, std::string> names{
        {CardType::Player, "PlayerCardObject"},       {CardType::Monster, "MonsterCardObject"},
        {CardType::Weapon_F, "WeaponFCardObject"},    {CardType::Chest, "ChestCardObject"},
        {CardType::Drug, "DrugCardObject"},           {CardType::Eye, "EyeCardObject"},
        {CardType::Mouth, "MouthCardObject"},         {CardType::NPC, "NPCCardObject"},
        {CardType::EmptyHand, "EmptyHandCardObject"}, {CardType::Extra, "ExtraCardObject"},
        {CardType::Boss, "BossCardObject"},
    };
    return names;
}

const std::map<CardType, std::string>& CardParaObject::activeDataClassNames() {
    static const std::map<CardType, std::string> names{
        {CardType::Weapon_F, "WeaponCardActiveData"}, {CardType::Drug, "DrugCardActiveData"},
        {CardType::Eye, "EyeCardActiveData"},         {CardType::Mouth, "MouthCardActiveData"},
        {CardType::EmptyHand, "EmptyCardActiveData"},
    };
    return names;
}

std::string CardParaObject::getCardClassName(CardType type) {
    // Both calls return the same static map, so the iterator and end() belong together.
    auto it = cardClassNames().find(type);
    return it == cardClassNames().end() ? std::string() : it->second;
}

std::string CardParaObject::getActiveDataClassName(CardType type) {
    auto it = activeDataClassNames().find(type);
    // Kinds outside the table fall back to the common class: Drug gives "DrugCardActiveData",
    // while Chest gives "CardActiveData".
    return it == activeDataClassNames().end() ? std::string("CardActiveData") : it->second;
}

std::unique_ptr<CardActiveData> CardParaObject::createActiveData(const std::string& className) {
    using Maker = std::function<std::unique_ptr<CardActiveData>()>;
    // The keys must cover each name activeDataClassNames can return, plus the default. A name
    // found neither here nor in the registry ends in the logged fallback below.
    static const std::map<std::string, Maker> makers{
        {"CardActiveData", [] { return std::make_unique<CardActiveData>(); }},
        {"WeaponCardActiveData", [] { return std::make_unique<WeaponCardActiveData>(); }},
        {"DrugCardActiveData", [] { return std::make_unique<DrugCardActiveData>(); }},
        {"EyeCardActiveData", [] { return std::make_unique<EyeCardActiveData>(); }},
        {"MouthCardActiveData", [] { return std::make_unique<MouthCardActiveData>(); }},
        {"EmptyCardActiveData", [] { return std::make_unique<EmptyCardActiveData>(); }},
    };
    // The registry first (a class registered by name wins), then our own.
    auto& registry = QuillFrameWork::DataUtils::Instance();
    // An entry without a make function is passed over, and a null result from getActivator also
    // falls through to the makers.
    if (const auto* entry = registry.getTypeByName(className); entry && entry->make)
        if (auto made = registry.getActivator<CardActiveData>(*entry)) return made;
    auto it = makers.find(className);
    if (it != makers.end()) return it->second();
    QuillFrameWork::Debuger::LogError("no live-number class named " + className + "; using CardActiveData");
    return std::make_unique<CardActiveData>();
}

std::unique_ptr<CardActiveData> CardParaObject::createActiveData(CardType type) {
    return createActiveData(getActiveDataClassName(type));
}
