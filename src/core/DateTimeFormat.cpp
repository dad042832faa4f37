/*
 * Formats and parses date-time texts by one shared walk over the pattern, so both directions split
 * it into tokens and literals in the same way. format() appends to a string from the callbacks;
 * parse() moves a cursor through the text and collects fields, then settles the 12-hour clock,
 * fills in missing date parts and lets DateTime::fromFields check the result. A callback that
 * returns false stops the walk, which is how a mismatch ends parsing early.
 */
#include "core/DateTimeFormat.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace {

constexpr std::array<std::string_view, 12> kMonthNames{"January", "February", "March",     "April",
                                                        "May",     "June",     "July",      "August",
                                                        "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> kDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};

bool isPatternLetter(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 'f' ||
           c == 'F' || c == 't';
}

// Calls onToken(letter, count) for each run of a pattern letter and
// onLiteral(text) for everything else.
template <class Token, class Literal>
bool walkPattern(std::string_view pattern, Token onToken, Literal onLiteral) {
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '\'' || c == '"') {
            size_t end = pattern.find(c, i + 1);
            // An unclosed quote stops the walk. parse() then fails, while format() ignores the
            // result and returns the text built so far.
            if (end == std::string_view::npos) return false;
            if (!onLiteral(pattern.substr(i + 1, end - i - 1))) return false;
            i = end + 1;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            if (!onLiteral(pattern.substr(i + 1, 1))) return false;
            i += 2;
        } else if (c == '%') {
            // A percent sign yields nothing itself, so "%d" acts as a lone "d".
            ++i;
        } else if (isPatternLetter(c)) {
            // The whole run of one letter forms a single token, since its length selects the form:
            // "MM" is a number and "MMM" a short name.
            size_t j = i;
            while (j < pattern.size() && pattern[j] == c) ++j;
            if (!onToken(c, static_cast<int>(j - i))) return false;
            i = j;
        } else {
            if (!onLiteral(pattern.substr(i, 1))) return false;
            ++i;
        }
    }
    return true;
}

std::string padded(int value, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

} // namespace

std::string DateTimeFormat::format(const DateTime& t, std::string_view pattern) {
    std::string out;
    walkPattern(
        pattern,
        [&](char letter, int count) {
            switch (letter) {
            // For the year 2005, "y" gives 5, "yy" gives 05 and "yyyy" gives 2005. Three or more
            // letters set the minimum width, so the year 800 becomes 0800 with "yyyy".
            case 'y': out += count == 2 ? padded(t.year() % 100, 2) : padded(count == 1 ? t.year() % 100 : t.year(), count); break;
            case 'M':
                if (count >= 4) out += kMonthNames[t.month() - 1];
                else if (count == 3) out += kMonthNames[t.month() - 1].substr(0, 3);
                else out += padded(t.month(), count);
                break;
            case 'd':
                if (count >= 4) out += kDayNames[t.dayOfWeek()];
                else if (count == 3) out += kDayNames[t.dayOfWeek()].substr(0, 3);
                else out += padded(t.day(), count);
                break;
            case 'H': out += padded(t.hour(), std::min(count, 2)); break;
            // Hours 0 and 12 both show as 12; 13 shows as 1.
            case 'h': out += padded(t.hour() % 12 == 0 ? 12 : t.hour() % 12, std::min(count, 2)); break;
            case 'm': out += padded(t.minute(), std::min(count, 2)); break;
            case 's': out += padded(t.second(), std::min(count, 2)); break;
            case 'f':
            case 'F': {
                // The digits are cut, not rounded: 45 ms becomes 0450000000, so "ff" gives 04. The
                // added zeros serve patterns finer than a millisecond.
                std::string digits = padded(t.millisecond(), 3) + std::string(7, '0');
                digits.resize(static_cast<size_t>(std::min(count, 7)));
                // "F" drops trailing zeros, so 120 ms with "FFF" gives 12 and 0 ms gives nothing.
                if (letter == 'F')
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                out += digits;
                break;
            }
            case 't': {
                std::string_view mark = t.hour() < 12 ? "AM" : "PM";
                out += count == 1 ? mark.substr(0, 1) : mark;
                break;
            }
            }
            return true;
        },
        [&](std::string_view literal) {
            out += literal;
            return true;
        });
    return out;
}

std::optional<DateTime> DateTimeFormat::parse(std::string_view text, std::string_view pattern, DateTimeKind kind) {
    size_t pos = 0;
    int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0, millisecond = 0;
    int hour12 = -1;
    int pm = -1;

    // Reads greedily up to maxCount digits and succeeds if at least minCount were there. With "M",
    // which allows one or two, "12" is read as twelve and not as 1 followed by a stray 2.
    auto readDigits = [&](int minCount, int maxCount, int& out) {
        int n = 0, value = 0;
        while (n < maxCount && pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++n;
        }
        out = value;
        return n >= minCount;
    };
    // Matches case-sensitively against full names when length is 0, else against their first
    // letters, and gives the zero-based index. The cursor moves only on a match, so it never
    // passes the end of the text, which the substr calls rely on.
    auto readName = [&](auto& names, size_t length, int& out) {
        for (size_t i = 0; i < names.size(); ++i) {
            auto name = length ? names[i].substr(0, length) : names[i];
            if (text.substr(pos, name.size()) == name) {
                pos += name.size();
                out = static_cast<int>(i);
                return true;
            }
        }
        return false;
    };

    bool ok = walkPattern(
        pattern,
        [&](char letter, int count) {
            int value = 0;
            switch (letter) {
            case 'y':
                if (count <= 2) {
                    if (!readDigits(count == 1 ? 1 : 2, 2, value)) return false;
                    // 29 becomes 2029 and 30 becomes 1930.
                    year = value <= 29 ? 2000 + value : 1900 + value;  // two-digit years up to 2029
                    return true;
                }
                if (!readDigits(count, std::max(count, 4), value)) return false;
                year = value;
                return true;
            case 'M':
                if (count >= 3) {
                    if (!readName(kMonthNames, count == 3 ? 3 : 0, value)) return false;
                    month = value + 1;
                    return true;
                }
                if (!readDigits(count, 2, month)) return false;
                return true;
            case 'd':
                // The weekday name must be a real one, but its value is dropped and not compared
                // with the date.
                if (count >= 3) return readName(kDayNames, count == 3 ? 3 : 0, value);
                return readDigits(count, 2, day);
            case 'H': return readDigits(std::min(count, 2), 2, hour);
            case 'h': return readDigits(std::min(count, 2), 2, hour12);
            case 'm': return readDigits(std::min(count, 2), 2, minute);
            case 's': return readDigits(std::min(count, 2), 2, second);
            case 'f':
            case 'F': {
                int digits = std::min(count, 7);
                size_t start = pos;
                // "f" demands its exact number of digits, while "F" accepts fewer or none,
                // matching the zeros that format() drops.
                if (!readDigits(letter == 'f' ? digits : 0, digits, value)) return false;
                int read = static_cast<int>(pos - start);
                // Scales to milliseconds by the digits actually read: "5" becomes 500 and
                // "1234567" becomes 123.
                for (int i = read; i < 3; ++i) value *= 10;
                for (int i = 3; i < read; ++i) value /= 10;
                millisecond = value;
                return true;
            }
            case 't': {
                auto rest = text.substr(pos);
                bool am = rest.substr(0, 1) == "A", isPm = rest.substr(0, 1) == "P";
                if (!am && !isPm) return false;
                if (count == 1) ++pos;
                else if (rest.substr(1, 1) == "M") pos += 2;
                else return false;
                pm = isPm ? 1 : 0;
                return true;
            }
            }
            return false;
        },
        [&](std::string_view literal) {
            if (text.substr(pos, literal.size()) != literal) return false;
            pos += literal.size();
            return true;
        });
    // The length test rejects text left over after the pattern has ended.
    if (!ok || pos != text.size()) return std::nullopt;

    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the half-day is added, so 12 AM is hour 0, 12 PM is
        // 12 and 1 PM is 13. Without a mark the hour counts as morning.
        hour = hour12 % 12 + (pm == 1 ? 12 : 0);
    } else if (pm == 1 && hour < 12) {
        // A PM mark beside a 24-hour field still counts: 05 becomes 17, and 17 stays.
        hour += 12;
    }
    // Today is used only if no date part was read; otherwise missing parts become 1, so "yyyy-MM"
    // gives the first of the month.
    if (year < 0 && month < 0 && day < 0) {
        DateTime today = kind == DateTimeKind::Utc ? DateTime::utcNow() : DateTime::now();
        year = today.year();
        month = today.month();
        day = today.day();
    }
    if (year < 0) year = 1;
    if (month < 0) month = 1;
    if (day < 0) day = 1;
    DateTime parsed = DateTime::fromFields(year, month, day, hour, minute, second, millisecond, kind);
    // fromFields reports bad fields, such as 30 February, with the zero date. The fields are
    // compared as well, so that a text that really says 0001-01-01 00:00:00 is still accepted.
    if (parsed.isZero() && !(year == 1 && month == 1 && day == 1 && hour == 0 && minute == 0 && second == 0 &&
                             millisecond == 0))
        return std::nullopt;
    return parsed;
}
