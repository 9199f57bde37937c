// The stored keys that say where a run stands, which several screens reset.
#pragma once

namespace gloam::RunKeys {

// Back to the first floor, with nothing gathered.
void Reset();
// Counts the run as made, and keeps its depth if that is a record.
void CountFinishedRaid();
bool IsEndless();

}  // namespace gloam::RunKeys
