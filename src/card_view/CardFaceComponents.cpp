/*
 * Registers the two card face component types under the names by which templates refer to them.
 */
#include "card_view/CardFaceComponents.h"

#include "card_view/CardProto.h"
#include "card_view/CardReverseSideObject.h"
#include "host/ComponentRegistry.h"

void registerCardFaceComponents() {
    auto& registry = QuillHost::ComponentRegistry::instance();
    registry.add<CardProto>("CardProto");
    registry.add<CardReverseSideObject>("CardReverseSideObject");
}
