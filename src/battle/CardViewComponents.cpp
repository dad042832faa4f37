#include "battle/CardViewComponents.h"

#include "battle/MainCardProto.h"
#include "card_view/CardProto.h"
#include "card_view/CardReverseSideObject.h"
#include "host/ComponentRegistry.h"

void registerCardViewComponents() {
    auto& registry = QuillHost::ComponentRegistry::instance();
    registry.add<CardProto>("CardProto");
    registry.add<MainCardProto>("MainCardProto");
    registry.add<CardReverseSideObject>("CardReverseSideObject");
}
