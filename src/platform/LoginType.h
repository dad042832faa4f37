#pragma once
// How a login by type logs in; sent as the texts "Default", "Lumen", "Guest".
#include <string>

namespace QuillFrameWork {

enum class LoginType { Default = 0, Lumen = 1, Guest = 2 };

std::string loginTypeText(LoginType type);

} // namespace QuillFrameWork
