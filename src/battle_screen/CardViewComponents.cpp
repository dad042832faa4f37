/*
 * Enters the card view kinds under the names templates use and the card display under the name
 * popups use. Components and plain classes live in separate registries, so each function fills one
 * of them.
 */
#include "battle_screen/CardViewComponents.h"

#include "battle_screen/CardDisplayObject.h"
#include "battle_screen/CardProto.h"
#include "battle_screen/CardReverseSideObject.h"
#include "battle_screen/MainCardProto.h"
#include "data/DataUtils.h"
#include "host/ComponentRegistry.h"

void registerCardViewComponents() {
    auto& registry = QuillHost::ComponentRegistry::instance();
    registry.add<CardProto>("CardProto");
    registry.add<MainCardProto>("MainCardProto");
    registry.add<CardReverseSideObject>("CardReverseSideObject");
}

void registerCardViewClasses() {
    auto& classes = QuillFrameWork::DataUtils::Instance();
    // Skipped when the name is already known, so the first registration stays in force.
    if (!classes.hasClass("CardDisplayObject"))
        classes.registerClass<CardDisplayObject, CardDisplayObject>("CardDisplayObject");
}
