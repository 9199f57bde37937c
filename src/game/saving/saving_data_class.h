// The player's whole progress as a record; its JSON is the save document.
#pragma once

#include <numeric>
#include <vector>

namespace gloam {

// TODO(saving): the other fields.
struct SavingDataClass {
    int date_day = 0, date_month = 0, date_year = 0, date_hour = 0, date_minute = 0;
    std::vector<int> buildingsLvls;

    long long guildLvl() const { return std::accumulate(buildingsLvls.begin(), buildingsLvls.end(), 0LL); }
};

}  // namespace gloam
