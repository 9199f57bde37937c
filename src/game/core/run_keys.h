// The stored keys that say where a run stands, which several screens reset.
#pragma once

namespace gloam::RunKeys {

// The seed of the run's own draws, which frame timing cannot move; 0 while the run has none yet.
inline constexpr char kSeed[] = "runSeed";

// Back to the first floor, with nothing gathered.
void Reset();
// Counts the run as made, and keeps its depth if that is a record.
void CountFinishedRaid();
bool IsEndless();

}  // namespace gloam::RunKeys
