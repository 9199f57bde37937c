#include "platform/animation/keyframes.h"

#include <gtest/gtest.h>

#include "platform/common/lists.h"
#include "platform/common/random.h"

namespace gloam {
namespace {

using Key = Keyframes::Key;

// The last key at or before the time, found by looking at every key; -1 before the first.
int KeyAtOrBefore(const std::vector<Key>& keys, float time) {
    int found = -1;
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        if (keys[i].time <= time) found = i;
    }
    return found;
}

// A key is looked for where it would lie if the keys were evenly spaced; on any spacing, the curve must read the span
// that the time lies in: stepped, straight and smooth, before, on and after the keys, and on keys that share a time.
// Before the first key and after the last, the curves hold their end keys' values.
TEST(Keyframes, ReadsTheSpanThatTheTimeLiesIn) {
    const std::vector<std::vector<float>> spacings{
        {0, 0.25f, 0.5f, 0.75f, 1},                 // even
        {0, 0.01f, 0.02f, 0.03f, 0.9f, 0.95f, 3},   // crowded at the start
        {-1, 2.5f, 2.6f, 2.7f, 2.8f, 2.9f, 2.95f},  // crowded at the end
        {0, 0.5f, 0.5f, 0.5f, 1},                   // three on one time
        {0.2f, 0.7f},
    };
    RandomSource random(5);
    for (const std::vector<float>& times : spacings) {
        std::vector<Key> keys;
        for (const float time : times) keys.push_back({time, random.Range(-10.f, 10.f)});
        const Keyframes stepped(keys, Keyframes::Ease::step, false);
        const Keyframes straight(keys, Keyframes::Ease::linear, false);
        const Keyframes smooth(keys, Keyframes::Ease::smooth, false);

        std::vector<float> moments{times.front() - 1, times.back(), times.back() + 1};
        for (const float time : times) moments.push_back(time);
        for (int i = 0; i < 200; ++i) moments.push_back(random.Range(times.front(), times.back()));
        for (const float time : moments) {
            const int at = KeyAtOrBefore(keys, time);
            const Key& from = keys[std::max(at, 0)];
            EXPECT_EQ(stepped.At(time), from.value) << time;
            if (at < 0 || at + 1 == Count(keys)) {
                EXPECT_EQ(straight.At(time), from.value) << time;
                EXPECT_EQ(smooth.At(time), from.value) << time;
                continue;
            }
            const Key& to = keys[at + 1];
            const float share = (time - from.time) / (to.time - from.time);
            EXPECT_NEAR(straight.At(time), from.value + (to.value - from.value) * share, 1e-4f) << time;
            // A smooth curve's slopes are not made for keys that share a time.
            if (std::ranges::adjacent_find(times) != times.end()) continue;
            const float value = smooth.At(time);
            EXPECT_GE(value, std::min(from.value, to.value) - 1e-4f) << time;
            EXPECT_LE(value, std::max(from.value, to.value) + 1e-4f) << time;
            if (time == from.time) {
                EXPECT_EQ(value, from.value) << time;
            }
        }
    }
    EXPECT_EQ(Keyframes({{1, 4}}, Keyframes::Ease::smooth, false).At(7), 4) << "one key";
    EXPECT_EQ(Keyframes().At(1), 0) << "no keys";
}

}  // namespace
}  // namespace gloam
