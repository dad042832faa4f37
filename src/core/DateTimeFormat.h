#pragma once
// Date-time texts with the custom pattern letters the tables and saves use:
// yyyy yy MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s f..fffffff tt t,
// quoted literals ('..' or "..") and \ escapes; other characters stand for
// themselves. Parsing is exact: the whole text must match the pattern.
#include "core/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

struct DateTimeFormat {
    static std::string format(const DateTime& t, std::string_view pattern);
    // Fields read on the given clock; none if the text does not match. A
    // pattern without date letters takes today's date.
    static std::optional<DateTime> parse(std::string_view text, std::string_view pattern, DateTimeKind kind);
};
