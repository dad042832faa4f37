#pragma once
// Time helpers. Every result is right for any TZ of the process: local
// readings go through the zone's real offset at that instant, including
// half-hour offsets and summer time.
#include "core/DTC.h"
#include "core/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

struct DataTimeConvert {
    static constexpr std::string_view DefaultFormat = "yyyy-MM-dd HH:mm:ss";

    static std::string dateTimeDefaultFormat(const DateTime& t);
    // The local reading at `seconds` after the Unix epoch, formatted.
    static std::string timestampDefaultForamt(int64_t seconds);
    static std::string timestampDefaultForamt(int64_t seconds, std::string_view format);

    // Seconds from the epoch to t, to the millisecond.
    static double greenwichTimestamp(const DateTime& t, const DateTime& epoch = DTC::UnixEpoch);
    static int64_t greenwichTimestampInt(const DateTime& t, const DateTime& epoch = DTC::UnixEpoch);
    static std::string greenwichTimestampString(const DateTime& t, const DateTime& epoch = DTC::UnixEpoch);

    // Exact parses as a local or universal reading; the zero date if the text
    // does not match the format.
    static DateTime toDateTime(std::string_view text, std::string_view format);
    static DateTime toUTCDateTime(std::string_view text, std::string_view format);

    // The ISO 8601 week number (weeks start on Monday; week 1 holds the
    // year's first Thursday).
    static int getIso8601WeekOfYear(const DateTime& t);
    // The Unix time stamp of the first second after the Sunday that ends t's
    // week (t's own day if it is a Sunday), on t's clock.
    static int64_t getWeekEndTime(const DateTime& t);
};
