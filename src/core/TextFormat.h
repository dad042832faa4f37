#pragma once
// Small text helpers the card and skill texts share.
#include <string>
#include <string_view>

namespace QuillFrameWork {

// text with every `from` replaced by `to` (an empty `from` changes nothing).
std::string replaceAll(std::string text, std::string_view from, std::string_view to);
// "Ⅰ".."Ⅹ" for 1 to 10, "" otherwise.
std::string romanNumeral(int value);

} // namespace QuillFrameWork
