/*
 * Turns calendar fields into a count of seconds and back with the C library's UTC functions,
 * although the fields hold local wall-clock time, so no zone or daylight saving shift enters the
 * arithmetic. Now reads the system's local time until Set stores a start; from then on it adds the
 * loop clock to that start.
 */
#include "platform/common/calendar.h"

#include <ctime>
#include <optional>

#include "platform/common/time.h"

namespace gloam {
namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

// The date at which the main loop's real clock read zero, while the calendar is simulated.
std::optional<std::int64_t> simulatedStart;

std::tm Break(std::int64_t seconds) {
    const std::time_t time = seconds;
    std::tm parts{};
    gmtime_r(&time, &parts);
    return parts;
}

DateTime FromParts(const std::tm& parts) {
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::int64_t LoopSeconds() {
    return static_cast<std::int64_t>(Time::PreciseRealNow());
}

}  // namespace

DateTime DateTime::FromSeconds(std::int64_t seconds) {
    return FromParts(Break(seconds));
}

std::int64_t DateTime::ToSeconds() const {
    // The fields go in tm's own order, and timegm carries those out of range: January 32 counts as
    // February 1.
    std::tm parts{second, minute, hour, day, month - 1, year - 1900};
    return timegm(&parts);
}

int DateTime::DayNumber() const {
    // Midnight is a whole multiple of a day, so the division is exact before 1970 too: 1969-12-31
    // gives -1.
    return static_cast<int>(DateTime{year, month, day}.ToSeconds() / kSecondsPerDay);
}

int DateTime::DayOfYear() const {
    return Break(ToSeconds()).tm_yday + 1;
}

std::string DateTime::ToText(const char* pattern) const {
    const std::tm parts = Break(ToSeconds());
    char buffer[128];
    // strftime returns 0 if the text does not fit the buffer, which gives an empty string.
    return {buffer, std::strftime(buffer, sizeof buffer, pattern, &parts)};
}

DateTime Calendar::Now() {
    if (simulatedStart) return DateTime::FromSeconds(*simulatedStart + LoopSeconds());
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return FromParts(parts);
}

void Calendar::Set(DateTime now) {
    // Set to second 1000 while the loop reads 40, this holds 960; when the loop reads 45, Now
    // gives 1005.
    simulatedStart = now.ToSeconds() - LoopSeconds();
}

}  // namespace gloam
