// Random numbers. Gameplay draws from the one shared source, `Random`, so that a seed decides a whole run; what is
// only seen or heard keeps a RandomSource of its own and leaves that sequence alone.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "platform/common/vec.h"

namespace gloam {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) : state_(seed) {}

    std::uint64_t Next();
    // In [0, 1).
    float Value();
    // In [low, high); `low` when that is empty.
    int Range(int low, int high);
    float Range(float low, float high);
    Vec2 InsideUnitCircle();
    // Any element; throws when there is none.
    auto Pick(const auto& items) { return items.at(Range(0, static_cast<int>(std::size(items)))); }

private:
    std::uint64_t state_;
};

class Random {
public:
    static void Seed(std::uint64_t seed);
    // A seed for reseeding in play: unpredictable in the game, but decided by the seed of a test or playtest.
    static int FreshSeed();
    // Makes all that follows, FreshSeed included, depend on this seed alone.
    static void MakeRepeatable(std::uint64_t seed);

    static float Value();
    // In [low, high); `low` when that is empty.
    static int Range(int low, int high);
    static float Range(float low, float high);
    static Vec2 InsideUnitCircle();
    // In [0, 1), from a source of the caller's own that the shared sequence leaves alone; scripted draws come first.
    static float ValueFrom(RandomSource& source);

    // Any valid index of a collection; 0 for an empty one.
    static int Index(const auto& items) { return Range(0, static_cast<int>(std::size(items))); }
    // Any element; throws when there is none.
    static auto Pick(const auto& items) { return items.at(Index(items)); }

    // For tests: the next draws of Value and Range return these numbers, whatever range they ask for.
    static void Script(std::initializer_list<double> draws);
    static int ScriptedDrawsLeft();
};

}  // namespace gloam
