// Something that exists only between two days of the year, and then only by chance.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class SeasonsObject : public Component {
public:
    bool active = true;  // when off, the object stays whatever the date
    float chance = 1;
    float random = -1;  // drawn once
    bool enableInMultiplayer = true;
    bool debugDate = false;
    int startMonth = 1, startDay = 1, endMonth = 12, endDay = 31;  // inclusive; may span New Year

    // Never in a co-op game.
    bool ActualSeason();

    void OnCreate() override;

private:
    void WithdrawFromSession();
};

}  // namespace gloam
