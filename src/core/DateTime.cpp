/*
 * Stores a reading as one count of wall-clock milliseconds and derives the calendar fields from it
 * on demand. fieldsOf and wallOf convert between count and fields with no zone involved;
 * localWallToInstant and instantToLocalWall are the two places where the process's time zone
 * enters, through the C library. Universal readings skip both, because their wall count already is
 * the instant.
 */
#include "core/DateTime.h"

#include <chrono>
#include <ctime>

namespace {

using namespace std::chrono;

constexpr int64_t kMsPerDay = 86400000;

// Rounds toward negative infinity, which keeps the remainder non-negative before 1970: -1 ms falls
// on day -1 with 86399999 ms left, not on day 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

struct Fields {
    int year, month, day, hour, minute, second, millisecond;
};

Fields fieldsOf(int64_t wall) {
    int64_t days = floorDiv(wall, kMsPerDay);
    int64_t rest = wall - days * kMsPerDay;
    year_month_day ymd{sys_days{std::chrono::days{days}}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(rest / 3600000),
            static_cast<int>(rest / 60000 % 60), static_cast<int>(rest / 1000 % 60), static_cast<int>(rest % 1000)};
}

int64_t wallOf(const Fields& f) {
    year_month_day ymd{year{f.year}, month{static_cast<unsigned>(f.month)}, day{static_cast<unsigned>(f.day)}};
    int64_t days = sys_days{ymd}.time_since_epoch().count();
    return days * kMsPerDay + ((f.hour * 60LL + f.minute) * 60 + f.second) * 1000 + f.millisecond;
}

// std::tm has no milliseconds, so they are split off first and added back after mktime. The wall
// count is broken into fields because mktime takes calendar fields and finds the zone's offset for
// that date itself.
int64_t localWallToInstant(int64_t wall) {
    int64_t secondsWall = floorDiv(wall, 1000);
    int64_t ms = wall - secondsWall * 1000;
    Fields f = fieldsOf(secondsWall * 1000);
    std::tm tm{};
    tm.tm_year = f.year - 1900;
    tm.tm_mon = f.month - 1;
    tm.tm_mday = f.day;
    tm.tm_hour = f.hour;
    tm.tm_min = f.minute;
    tm.tm_sec = f.second;
    tm.tm_isdst = -1;  // let the zone decide whether summer time applies
    std::time_t t = std::mktime(&tm);
    return static_cast<int64_t>(t) * 1000 + ms;
}

int64_t instantToLocalWall(int64_t instant) {
    int64_t seconds = floorDiv(instant, 1000);
    int64_t ms = instant - seconds * 1000;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // A time the C library cannot break down is read as if local time equalled universal time.
    if (!localtime_r(&t, &tm)) return instant;
    Fields f{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
    // wallOf applies no offset, so the local fields become a local count: in a zone two hours
    // ahead, instant 0 gives 7200000.
    return wallOf(f) + ms;
}

} // namespace

DateTime DateTime::fromFields(int y, int mo, int d, int h, int mi, int s, int ms, DateTimeKind kind) {
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 ||
        s < 0 || s > 59 || ms < 0 || ms > 999)
        return {};
    std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                    std::chrono::day{static_cast<unsigned>(d)}};
    // The range check lets 30 February through; ok() rejects it by month length and leap year.
    if (!ymd.ok()) return {};
    return DateTime(wallOf({y, mo, d, h, mi, s, ms}), kind);
}

DateTime DateTime::fromUnixMilliseconds(int64_t unixMs, DateTimeKind kind) {
    if (kind == DateTimeKind::Utc) return DateTime(unixMs, kind);
    return DateTime(instantToLocalWall(unixMs), DateTimeKind::Local);
}

DateTime DateTime::now() {
    auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return fromUnixMilliseconds(ms, DateTimeKind::Local);
}

DateTime DateTime::utcNow() {
    auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return fromUnixMilliseconds(ms, DateTimeKind::Utc);
}

int DateTime::year() const { return fieldsOf(wall_).year; }
int DateTime::month() const { return fieldsOf(wall_).month; }
int DateTime::day() const { return fieldsOf(wall_).day; }
int DateTime::hour() const { return fieldsOf(wall_).hour; }
int DateTime::minute() const { return fieldsOf(wall_).minute; }
int DateTime::second() const { return fieldsOf(wall_).second; }
int DateTime::millisecond() const { return fieldsOf(wall_).millisecond; }

int DateTime::dayOfWeek() const {
    int64_t days = floorDiv(wall_, kMsPerDay);
    return static_cast<int>(weekday{sys_days{std::chrono::days{days}}}.c_encoding());
}

int64_t DateTime::toUnixMilliseconds() const {
    return kind_ == DateTimeKind::Utc ? wall_ : localWallToInstant(wall_);
}

DateTime DateTime::toLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // An unspecified reading already counts as local, so only the label changes and the wall value
    // stays.
    if (kind_ == DateTimeKind::Unspecified) return DateTime(wall_, DateTimeKind::Local);
    return fromUnixMilliseconds(wall_, DateTimeKind::Local);
}

DateTime DateTime::toUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(toUnixMilliseconds(), DateTimeKind::Utc);
}

DateTime DateTime::date() const { return DateTime(floorDiv(wall_, kMsPerDay) * kMsPerDay, kind_); }
