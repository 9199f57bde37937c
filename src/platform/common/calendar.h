// The player's local date and time of day.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace gloam {

struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Seconds count from the start of 1970 on the local wall clock.
    static DateTime FromSeconds(std::int64_t seconds);
    std::int64_t ToSeconds() const;
    // Consecutive days have consecutive numbers, also across New Year.
    int DayNumber() const;
    // 1 to 366.
    int DayOfYear() const;
    DateTime PlusSeconds(std::int64_t seconds) const { return FromSeconds(ToSeconds() + seconds); }
    // The pattern is strftime's.
    std::string ToText(const char* pattern = "%Y-%m-%d %H:%M:%S") const;

    auto operator<=>(const DateTime&) const = default;
};

class Calendar {
public:
    static DateTime Now();
    // Leaves the system's calendar: from now on the date runs with the main loop's real clock.
    static void Set(DateTime now);
};

}  // namespace gloam
