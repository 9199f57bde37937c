/*
 * Compares today's month and day with a yearly season, month before day and without regard to the
 * year.
 */
#include "game/ui/limited_time_event.h"

#include "platform/common/calendar.h"
#include "platform/reflect/reflect.h"

namespace gloam {

REFLECT(LimitedTimeEvent::Date) {
    FIELDS(date_month, date_day);
}

REFLECT(LimitedTimeEvent) {
    FIELDS(startDate, finishDate);
}

bool LimitedTimeEvent::Includes(Date date) const {
    // From 12/20 to 1/10, 12/25 passes by the start and 1/5 by the finish, while 6/1 passes
    // neither.
    const bool spansNewYear = startDate.date_month > finishDate.date_month;
    return spansNewYear ? date >= startDate || date <= finishDate : date >= startDate && date <= finishDate;
}

bool LimitedTimeEvent::IsNow() const {
    const DateTime now = Calendar::Now();
    return Includes({now.month, now.day});
}

}  // namespace gloam
