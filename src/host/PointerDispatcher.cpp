#include "host/PointerDispatcher.h"
#include "host/Input.h"
namespace QuillHost {
void PointerDispatcher::process(const std::vector<RawPointerEvent>&, Vector2 p) { position_ = p; }
} // namespace QuillHost
