/*
 * Fills the host's shared registry with two classes, each under a name that must match the one
 * asked for.
 */
#include "ui/UIComponents.h"

#include "host/ComponentRegistry.h"
#include "ui/EventTriggerListener.h"
#include "ui/ScrollCircle.h"

namespace QuillFrameWork {

void registerUIComponents() {
    auto& registry = QuillHost::ComponentRegistry::instance();
    registry.add<EventTriggerListener>("EventTriggerListener");
    registry.add<ScrollCircle>("ScrollCircle");
}

} // namespace QuillFrameWork
