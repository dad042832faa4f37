/*
 * Gives the list entry's virtual destructor its single definition outside the header.
 */
#include "ui/UIItemObject.h"

namespace QuillFrameWork {

UIItemObject::~UIItemObject() = default;

} // namespace QuillFrameWork
