/*
 * Resets, counts and queries a run through stored prefs alone, so no state is kept in memory here.
 */
#include "game/core/run_keys.h"

#include "game/core/file_based_prefs.h"

namespace gloam::RunKeys {

void Reset() {
    for (const char* key : {"curGems", "NewItem", "clearsList", "clearFloors", "newDungeon", "realDeep"}) {
        FileBasedPrefs::SetInt(key, 0);
    }
    // The two depth keys start apart: curDeep at 1, realDeep at 0.
    FileBasedPrefs::SetInt("curDeep", 1);
    FileBasedPrefs::DeleteKey(kSeed);
}

void CountFinishedRaid() {
    FileBasedPrefs::AddInt("maxRaids", 1);
    FileBasedPrefs::SetInt("NewItem", 0);
    FileBasedPrefs::SetInt("clearsList", 0);
    FileBasedPrefs::DeleteKey(kSeed);
    // realDeep counts from 0, so a value of 4 is depth 5 and replaces a maxDeep of 4 or less.
    const int depth = FileBasedPrefs::GetInt("realDeep") + 1;
    if (depth > FileBasedPrefs::GetInt("maxDeep")) FileBasedPrefs::SetInt("maxDeep", depth);
}

bool IsEndless() {
    return FileBasedPrefs::GetInt("Endless") == 1;
}

}  // namespace gloam::RunKeys
