// A price inside a run, which the player pays in gold or in gems as they choose.
#pragma once

namespace gloam {

struct RunPrice {
    int gold = 0, gems = 0;

    bool operator==(const RunPrice&) const = default;
    bool IsAffordable(bool inGold) const;
    // False, with nothing taken, when the purse is short.
    bool Pay(bool inGold) const;
};

}  // namespace gloam
