/*
 * Turns DateTime values into texts and second counts and back, with DateTimeFormat doing the
 * patterns and DateTime the time zone. Differences are taken between instants, so the two sides
 * may be on different clocks. The week helpers step by whole days on the wall clock, and only the
 * week's end is converted to an instant, as the last step.
 */
#include "core/DataTimeConvert.h"

#include "core/DateTimeFormat.h"

#include <cmath>

std::string DataTimeConvert::dateTimeDefaultFormat(const DateTime& t) { return DateTimeFormat::format(t, DefaultFormat); }

std::string DataTimeConvert::timestampDefaultForamt(int64_t seconds) {
    return timestampDefaultForamt(seconds, DefaultFormat);
}

std::string DataTimeConvert::timestampDefaultForamt(int64_t seconds, std::string_view format) {
    return DateTimeFormat::format(DateTime::fromUnixMilliseconds(seconds * 1000, DateTimeKind::Local), format);
}

double DataTimeConvert::greenwichTimestamp(const DateTime& t, const DateTime& epoch) {
    return static_cast<double>(t.toUnixMilliseconds() - epoch.toUnixMilliseconds()) / 1000.0;
}

int64_t DataTimeConvert::greenwichTimestampInt(const DateTime& t, const DateTime& epoch) {
    // Truncates toward zero, so -1.5 s becomes -1, unlike the rounding down in getWeekEndTime.
    return static_cast<int64_t>(std::trunc(greenwichTimestamp(t, epoch)));
}

std::string DataTimeConvert::greenwichTimestampString(const DateTime& t, const DateTime& epoch) {
    return std::to_string(greenwichTimestampInt(t, epoch));
}

DateTime DataTimeConvert::toDateTime(std::string_view text, std::string_view format) {
    return DateTimeFormat::parse(text, format, DateTimeKind::Local).value_or(DateTime());
}

DateTime DataTimeConvert::toUTCDateTime(std::string_view text, std::string_view format) {
    return DateTimeFormat::parse(text, format, DateTimeKind::Utc).value_or(DateTime());
}

int DataTimeConvert::getIso8601WeekOfYear(const DateTime& t) {
    // The week belongs to the year of its Thursday.
    DateTime day = t.date();
    int isoWeekday = day.dayOfWeek() == 0 ? 7 : day.dayOfWeek();
    // With Sunday counted as 7, Sunday 3 January 2021 steps back to Thursday 31 December 2020 and
    // gets week 53.
    DateTime thursday = day.addDays(4 - isoWeekday);
    DateTime januaryFirst = DateTime::fromFields(thursday.year(), 1, 1, 0, 0, 0, 0, thursday.kind());
    int64_t dayOfYear = (thursday.wallMilliseconds() - januaryFirst.wallMilliseconds()) / 86400000;
    return static_cast<int>(dayOfYear / 7 + 1);
}

int64_t DataTimeConvert::getWeekEndTime(const DateTime& t) {
    int daysToSunday = (7 - t.dayOfWeek()) % 7;
    DateTime nextMonday = t.date().addDays(daysToSunday + 1);
    // Midnight of the Monday on t's clock, not Sunday + 86400 s, so a
    // summer-time change on that Sunday does not shift the answer.
    int64_t ms = nextMonday.toUnixMilliseconds();
    // Rounds down for times before the epoch: -1500 ms gives -2, where plain division would give
    // -1.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}
