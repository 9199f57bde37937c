// What one hero has done on one card of the world map, as the store holds it.
#pragma once

#include "game/core/file_based_prefs.h"
#include "platform/common/color.h"
#include "platform/common/format.h"

namespace gloam {

struct CardProgress {
    static constexpr int kNoRun = -1;

    int slot = 0;
    int card = 0;

    static CardProgress OfFirstHero(int card) { return {FileBasedPrefs::GetInt("curChar"), card}; }

    // The floor at which the kept run goes on.
    int KeptFloor(int otherwise = kNoRun) const {
        return FileBasedPrefs::GetInt(Format("CurDeepChar_{0}_location_{1}", slot, card), otherwise);
    }
    bool HasKeptRun() const { return KeptFloor() != kNoRun; }
    bool CanContinue() const { return KeptFloor() > 0; }
    int Cleared() const { return FileBasedPrefs::GetInt(Format("CurClearedChar_{0}_location_{1}", slot, card)); }
    // The floors that a deeper start has skipped; they count as cleared.
    int StartOffset() const { return FileBasedPrefs::GetInt(OffsetKey()); }
    void SetStartOffset(int floors) const { FileBasedPrefs::SetInt(OffsetKey(), floors); }
    void MakeCurrent() const { FileBasedPrefs::SetInt(Format("CurLocation_{0}", slot), card); }

private:
    std::string OffsetKey() const { return Format("addClearedFloors_{0}_{1}", slot, card); }
};

// The colour and the length in floors of the bar that shows a kept run, which grow with the location's record.
struct DepthScale {
    Color color;
    float floors;

    static constexpr DepthScale For(int record) {
        if (record >= 25) return {{0, 0.75f, 1, 1}, 50};
        if (record >= 10) return {{1, 0, 0.8f, 1}, 25};
        if (record >= 5) return {{1, 0.2f, 0, 1}, 10};
        return {{1, 0.68f, 0, 1}, 5};
    }
};

}  // namespace gloam
