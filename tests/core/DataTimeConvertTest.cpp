/*
 * Checks conversions between calendar times, Unix timestamps and text, and the week arithmetic
 * built on them. Where the result depends on the local zone, a ZoneGuard sets TZ for the whole
 * process, so the date classes and the C library work in the same zone until the guard leaves
 * scope. Several tests repeat the same checks over kZones, which mixes whole-hour, half-hour and
 * summer-time zones.
 */
#include "core/DTC.h"
#include "core/DataTimeConvert.h"
#include "core/DateTimeFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Runs the test body under a given TZ and restores the old one.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        // The text is copied because the pointer from getenv may become invalid once setenv
        // changes the variable. An unset TZ leaves saved_ empty, which the destructor tells apart
        // from a TZ set to empty text.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone, 1);
        // The C library caches the zone, so it has to read TZ again after each change.
        tzset();
    }
    ~ZoneGuard() {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// "IST-5:30" is the POSIX form, whose sign is reversed: minus means east of UTC. It gives the same
// offset as Asia/Kolkata without a lookup in the zone database.
const char* const kZones[] = {"UTC", "Asia/Kolkata", "IST-5:30", "America/New_York"};

} // namespace

TEST(DataTimeConvertTest, TimestampsAreRightInEveryZone) {
    for (const char* zone : kZones) {
        ZoneGuard guard(zone);
        SCOPED_TRACE(zone);
        // 2024-03-10 12:34:56.789 local, whatever the zone.
        DateTime local = DateTime::fromFields(2024, 3, 10, 12, 34, 56, 789, DateTimeKind::Local);
        // The integer division drops the 789 ms, leaving whole seconds. localtime_r then gives a
        // second opinion on the hour and minute, independent of DateTime.
        std::time_t t = static_cast<std::time_t>(local.toUnixMilliseconds() / 1000);
        std::tm tm{};
        localtime_r(&t, &tm);
        EXPECT_EQ(tm.tm_hour, 12);
        EXPECT_EQ(tm.tm_min, 34);

        double stamp = DataTimeConvert::greenwichTimestamp(local);
        EXPECT_DOUBLE_EQ(stamp, double(t) + 0.789);
        EXPECT_EQ(DataTimeConvert::greenwichTimestampInt(local), int64_t(t));
        EXPECT_EQ(DataTimeConvert::greenwichTimestampString(local), std::to_string(t));
        EXPECT_EQ(DataTimeConvert::timestampDefaultForamt(t), "2024-03-10 12:34:56");
        EXPECT_EQ(DataTimeConvert::dateTimeDefaultFormat(local), "2024-03-10 12:34:56");

        DateTime utc = DateTime::fromFields(2024, 3, 10, 12, 0, 0, 0, DateTimeKind::Utc);
        EXPECT_EQ(DataTimeConvert::greenwichTimestampInt(utc), 1710072000);
        // Converting to local time changes the fields and the kind but not the instant, so the
        // timestamp must stay the same in every zone.
        EXPECT_EQ(DataTimeConvert::greenwichTimestampInt(utc.toLocalTime()), 1710072000);
        EXPECT_EQ(DataTimeConvert::greenwichTimestampInt(DTC::UnixEpochLocal, DTC::UnixEpoch),
                  DataTimeConvert::greenwichTimestampInt(DTC::UnixEpochLocal));
    }
}

TEST(DataTimeConvertTest, HalfHourZoneIsNotTruncated) {
    ZoneGuard guard("Asia/Kolkata");
    EXPECT_EQ(DataTimeConvert::timestampDefaultForamt(0), "1970-01-01 05:30:00");
    EXPECT_EQ(DataTimeConvert::timestampDefaultForamt(0, "HH:mm"), "05:30");
    // Local midnight at +05:30 comes 5.5 * 3600 = 19800 seconds before the UTC epoch, hence the
    // negative result.
    EXPECT_EQ(DataTimeConvert::greenwichTimestampInt(DTC::UnixEpochLocal), -19800);
}

TEST(DataTimeConvertTest, ParsingIsExact) {
    ZoneGuard guard("Asia/Kolkata");
    DateTime local = DataTimeConvert::toDateTime("2023-07-01 08:00:00", DataTimeConvert::DefaultFormat);
    EXPECT_EQ(local.kind(), DateTimeKind::Local);
    // 08:00 at +05:30 is 02:30 UTC, so this number is 19800 less than the one for the same text
    // read as UTC below.
    EXPECT_EQ(DataTimeConvert::greenwichTimestampInt(local), 1688178600);
    DateTime utc = DataTimeConvert::toUTCDateTime("2023-07-01 08:00:00", DataTimeConvert::DefaultFormat);
    EXPECT_EQ(DataTimeConvert::greenwichTimestampInt(utc), 1688198400);

    struct BadCase {
        const char* text;
        const char* format;
    };
    const BadCase bad[] = {
        {"2023-02-30 00:00:00", "yyyy-MM-dd HH:mm:ss"},  // no such day
        {"2023-07-01", "yyyy-MM-dd HH:mm:ss"},           // too short
        {"2023-07-01 08:00:00x", "yyyy-MM-dd HH:mm:ss"}, // trailing text
        {"23-07-01", "yyyy-MM-dd"},
        {"", "yyyy"},
        {"2023/07/01 25:00", "yyyy/MM/dd HH:mm"},
    };
    // A failed parse is reported as a zero date, so callers have to test isZero.
    for (auto& b : bad) EXPECT_TRUE(DataTimeConvert::toDateTime(b.text, b.format).isZero()) << b.text;

    // Two f letters read hundredths, so ".25" is 250 ms, and "3:07 PM" becomes hour 15. In the
    // output format the quotes mark T as literal text.
    auto t = DateTimeFormat::parse("5 Jan 2021 3:07 PM .25", "d MMM yyyy h:mm tt .ff", DateTimeKind::Utc);
    ASSERT_TRUE(t);
    EXPECT_EQ(DateTimeFormat::format(*t, "yyyy-MM-dd'T'HH:mm:ss.fff dddd"), "2021-01-05T15:07:00.250 Tuesday");
}

TEST(DataTimeConvertTest, IsoWeeks) {
    struct Case {
        int y, m, d, week;
    };
    const Case cases[] = {
        {2021, 1, 3, 53},   // Sunday belongs to the last week of 2020
        {2021, 1, 4, 1},    // Monday
        {2020, 12, 31, 53}, // Thursday
        {2024, 12, 30, 1},  // Monday in week 1 of 2025
        {2026, 1, 1, 1},    // Thursday
        {2024, 6, 12, 24},  // Wednesday
        {2023, 1, 1, 52},   // Sunday
    };
    // An ISO week belongs to the year that holds its Thursday. For Sunday 2021-01-03 that Thursday
    // is 2020-12-31, so the week is 53.
    for (auto& c : cases)
        EXPECT_EQ(DataTimeConvert::getIso8601WeekOfYear(DateTime::fromFields(c.y, c.m, c.d, 10)), c.week)
            << c.y << "-" << c.m << "-" << c.d;
}

TEST(DataTimeConvertTest, WeekEndIsTheMondayAfter) {
    for (const char* zone : kZones) {
        ZoneGuard guard(zone);
        SCOPED_TRACE(zone);
        // The week's end is the first instant after it, local Monday 00:00. In New York the week
        // has one hour less, so adding 7 * 86400 seconds to its start would land on Monday 01:00.
        int64_t monday = DateTime::fromFields(2024, 3, 11, 0, 0, 0, 0, DateTimeKind::Local).toUnixMilliseconds() / 1000;
        // Monday 2024-03-04 .. Sunday 2024-03-10 (the US summer-time change day).
        for (int day = 4; day <= 10; ++day)
            EXPECT_EQ(DataTimeConvert::getWeekEndTime(DateTime::fromFields(2024, 3, day, 23, 59, 59)), monday) << day;
        // Monday 00:00 already belongs to the following week, so its end lies later.
        EXPECT_NE(DataTimeConvert::getWeekEndTime(DateTime::fromFields(2024, 3, 11, 0, 0, 0)), monday);
    }
    ZoneGuard guard("UTC");
    EXPECT_EQ(DataTimeConvert::getWeekEndTime(DateTime::fromFields(2024, 3, 10, 0, 0, 0, 0, DateTimeKind::Utc)),
              1710115200);  // 2024-03-11 00:00:00 UTC
}
