// Damaged copies of real samples, for the tests that feed them to a reader of outside bytes. The suite tries a few
// hundred of each; `scripts/soak` sets GLOAM_FUZZ_SCALE to try many times more, and GLOAM_FUZZ_SEED to try others.
#pragma once

#include <string>
#include <vector>

#include "platform/common/bytes.h"
#include "platform/common/random.h"

namespace gloam::fuzz {

// How many inputs a test of `quick` inputs tries in this run.
int Rounds(int quick);

// The source of the damage, seeded from GLOAM_FUZZ_SEED when set, else by `salt`, so that every test has its own.
RandomSource Source(std::uint64_t salt);

// One to three blows: a cut, an inserted, overwritten or small byte, or a flipped bit.
Bytes Mutated(Bytes sample, RandomSource& random);

// The same blows for text, and also: a run of it repeated or dropped, a number swapped for an extreme one, and one of
// the `words` (the tokens that the reader cares about) put in somewhere.
std::string Mutated(std::string sample, RandomSource& random, const std::vector<std::string>& words = {});

}  // namespace gloam::fuzz
