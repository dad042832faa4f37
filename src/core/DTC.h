#pragma once
// Shared dates: the Unix epoch on the universal clock and the same reading on
// the local clock.
#include "core/DateTime.h"

struct DTC {
    static constexpr DateTime UnixEpoch{0, DateTimeKind::Utc};
    static constexpr DateTime UnixEpochLocal{0, DateTimeKind::Local};
};
