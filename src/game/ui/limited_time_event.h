// A season that comes round every year, such as Halloween.
#pragma once

#include <compare>

namespace gloam {

struct LimitedTimeEvent {
    struct Date {
        int date_month = 1;
        int date_day = 1;

        // NOLINTNEXTLINE(modernize-use-nullptr): the checker misreads the defaulted comparison as a null literal
        auto operator<=>(const Date&) const = default;
    };

    Date startDate;
    Date finishDate;

    // Both ends count. A season that starts in a later month than it finishes spans the new year.
    bool Includes(Date date) const;
    bool IsNow() const;
};

}  // namespace gloam
