/*
 * Adds MainCardProto to the shared component registry once registerCardFaceComponents has made its
 * own registrations.
 */
#include "battle/CardViewComponents.h"

#include "battle/MainCardProto.h"
#include "card_view/CardFaceComponents.h"
#include "host/ComponentRegistry.h"

void registerCardViewComponents() {
    registerCardFaceComponents();
    QuillHost::ComponentRegistry::instance().add<MainCardProto>("MainCardProto");
}
