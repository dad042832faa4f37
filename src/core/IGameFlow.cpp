/*
 * Holds the single running-flow pointer, which is null until a flow is set.
 */
#include "core/IGameFlow.h"

namespace QuillFrameWork {

IGameFlow* IGameFlow::Running = nullptr;

} // namespace QuillFrameWork
