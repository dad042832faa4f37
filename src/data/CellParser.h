#pragma once
// Reading single cells of the content tables. Designers type these by hand or
// export them from a spreadsheet, so numbers may carry surrounding white
// space (a CRLF file leaves a carriage return in the last cell of a line).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillFrameWork {

class CellParser {
public:
    static bool isSpace(char c);
    static std::string_view trim(std::string_view text);

    // Decimal 32-bit integer with an optional sign; white space around it is allowed.
    static std::optional<int> toInt(std::string_view text);
    // Decimal number with an optional point and exponent; no inf, nan or hex.
    static std::optional<float> toFloat(std::string_view text);

    // Every piece between separators, empty pieces included ("a||b" has three).
    static std::vector<std::string_view> split(std::string_view text, char separator);

    // The cell as it can be shown in a message: control characters escaped,
    // very long cells shortened.
    static std::string printable(std::string_view text);

    // Drops a leading UTF-8 byte-order mark.
    static std::string_view withoutByteOrderMark(std::string_view text);
    // Byte offset of the first byte that breaks UTF-8, or none when valid.
    static std::optional<size_t> firstInvalidUtf8(std::string_view text);
};

} // namespace QuillFrameWork
