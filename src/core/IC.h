#pragma once
// Shared integer constants. Time units are in seconds.
#include "core/DateTime.h"

struct IC {
    // The "no value" marker of state machines and lookups.
    static constexpr int NotFound = -1;
    static constexpr int MinusTwo = -2;
    static constexpr int NO = 0;
    static constexpr int YES = 1;

    static constexpr int OneSecond = 1;
    static constexpr int OneMinute = 60;
    static constexpr int OneHour = 3600;
    static constexpr int OneDay = 86400;
    static constexpr int OneWeek = 604800;
    static constexpr int OneYear = 31536000;

    // 1970-01-01 00:00:00 on the universal clock.
    static constexpr DateTime GreenwichDateTime{0, DateTimeKind::Utc};
};
