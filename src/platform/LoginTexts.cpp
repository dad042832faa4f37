/*
 * Looks up a login text and turns its written "\n" into line breaks.
 */
#include "platform/LoginTexts.h"

#include "core/TextFormat.h"
#include "data/TextLib.h"

namespace QuillFrameWork::LoginTexts {

std::string text(int id) { return replaceAll(TextLib::Instance().GetString(id), "\\n", "\n"); }

} // namespace QuillFrameWork::LoginTexts
