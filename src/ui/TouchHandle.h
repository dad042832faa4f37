#pragma once
// One slot of an EventTriggerListener: its handler and the values handed
// back to it on every call.
#include "core/Event.h"
#include "core/Value.h"

#include <functional>

namespace QuillHost {
class SceneObject;
struct PointerEventData;
} // namespace QuillHost

namespace QuillFrameWork {

// (listener object, event data, the slot's params).
using OnTouchEventHandle =
    std::function<void(QuillHost::SceneObject*, const QuillHost::PointerEventData&, const ValueList&)>;

struct TouchHandle {
    Event<QuillHost::SceneObject*, const QuillHost::PointerEventData&, const ValueList&> eventHandle;
    ValueList handleParams;

    // Replaces whatever handler the slot had.
    void SetHandle(OnTouchEventHandle handler, ValueList params) {
        eventHandle.clear();
        if (handler) eventHandle.add(this, std::move(handler));
        handleParams = std::move(params);
    }
    void DestoryHandle() {
        eventHandle.clear();
        handleParams.clear();
    }
    bool isSet() const { return !eventHandle.empty(); }
    void CallEventHandle(QuillHost::SceneObject* listener, const QuillHost::PointerEventData& data) {
        // A copy: the handler may replace this slot's params.
        ValueList params = handleParams;
        eventHandle.invoke(listener, data, params);
    }
};

} // namespace QuillFrameWork
