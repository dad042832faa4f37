/*
 * Looks the flow up afresh on each call and yields null without a host, object or component.
 */
#include "ui/IGameFlow.h"

#include "host/Host.h"
#include "host/SceneObject.h"

namespace QuillFrameWork {

IGameFlow* IGameFlow::find() {
    QuillHost::Host* host = QuillHost::Host::current();
    QuillHost::SceneObject* object = host ? host->find("GameStart") : nullptr;
    return object ? object->getComponent<IGameFlow>() : nullptr;
}

} // namespace QuillFrameWork
