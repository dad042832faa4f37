#pragma once
// JSON text into the game's dynamic Value, with errors that say where:
// "Prefabs/UI/X.json: line 3, column 7: ...". Keeps nlohmann out of headers.
#include "core/Value.h"

#include <string>
#include <string_view>

namespace QuillHost {

// False with `error` filled when the text is not JSON or is over
// JsonLimits. Never throws.
bool parseJson(std::string_view text, const std::string& file, QuillFrameWork::Value& out, std::string& error);

} // namespace QuillHost
