#pragma once
// Keys by name, for scripts: the names of KeyCode ("Escape", "Backspace",
// "A", "UpArrow", ...; digits as "0".."9"), matched without regard to case.
#include "host/KeyCode.h"

#include <optional>
#include <string>
#include <string_view>

namespace QuillHost {

std::optional<KeyCode> keyCodeFromName(std::string_view name);
std::string keyCodeName(KeyCode key);

} // namespace QuillHost
