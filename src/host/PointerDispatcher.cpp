#include "host/PointerDispatcher.h"
#include "host/Input.h"
#include "host/SceneObject.h"
namespace QuillHost {
void PointerDispatcher::process(const std::vector<RawPointerEvent>&, Vector2 p) { position_ = p; }
} // namespace QuillHost
namespace QuillHost {
void PointerDispatcher::setSelected(SceneObject* o) { selected_ = o ? o->weak() : WeakRef<SceneObject>(); }
}
