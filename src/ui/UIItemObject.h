#pragma once
// One entry of a list built at run time (the debug console's card list):
// the object it drives and the object it hangs under. Plain logic, started
// and stopped by the window that owns the list.
namespace QuillHost {
class SceneObject;
}

namespace QuillFrameWork {

class UIItemObject {
public:
    UIItemObject() = default;
    virtual ~UIItemObject();
    UIItemObject(const UIItemObject&) = delete;
    UIItemObject& operator=(const UIItemObject&) = delete;

    QuillHost::SceneObject* parent = nullptr;
    QuillHost::SceneObject* gameObject = nullptr;

    virtual void start() {}
    virtual void stop() {}
};

} // namespace QuillFrameWork
