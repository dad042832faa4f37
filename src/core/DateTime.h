#pragma once
// A calendar date and time of day with milliseconds, read on a clock that is
// either universal or local (the TZ of the process). Its fields are the
// wall-clock reading; toUnixMilliseconds() gives the instant, so times on
// different clocks compare correctly. The default value is the zero date,
// 0001-01-01 00:00:00, which also stands for "could not be read".
#include <cstdint>

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };  // Unspecified reads as local

class DateTime {
public:
    constexpr DateTime() = default;
    // Milliseconds of the wall clock since 1970-01-01 00:00:00 on that clock.
    constexpr DateTime(int64_t wallMilliseconds, DateTimeKind kind) : wall_(wallMilliseconds), kind_(kind) {}

    // The zero date for fields that do not make a date.
    static DateTime fromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                               int millisecond = 0, DateTimeKind kind = DateTimeKind::Local);
    // The reading of the given clock at the instant.
    static DateTime fromUnixMilliseconds(int64_t unixMilliseconds, DateTimeKind kind);
    static DateTime now();
    static DateTime utcNow();

    int64_t wallMilliseconds() const { return wall_; }
    DateTimeKind kind() const { return kind_; }
    bool isZero() const { return wall_ == kZeroDate; }

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int dayOfWeek() const;  // 0 Sunday .. 6 Saturday

    // The instant; local readings go through the process's time zone.
    int64_t toUnixMilliseconds() const;
    DateTime toLocalTime() const;
    DateTime toUniversalTime() const;

    DateTime date() const;  // midnight of the same day, same clock
    DateTime addMilliseconds(int64_t ms) const { return DateTime(wall_ + ms, kind_); }
    DateTime addDays(int days) const { return addMilliseconds(int64_t(days) * 86400000); }

    bool operator==(const DateTime& other) const = default;

private:
    static constexpr int64_t kZeroDate = -62135596800000;  // 0001-01-01 00:00:00
    int64_t wall_ = kZeroDate;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};
