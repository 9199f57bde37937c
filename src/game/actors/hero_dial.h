// Names one number of a hero, whole or not, so that tables can say what an effect adds to.
#pragma once

#include "game/actors/character.h"

namespace gloam {

class HeroDial {
public:
    constexpr HeroDial(float Character::*field) : real_(field) {}
    constexpr HeroDial(int Character::*field) : whole_(field) {}

    // A whole number drops the amount's fraction, so taking the amount off again leaves nothing behind.
    void Add(Character& hero, float amount) const {
        if (real_) hero.*real_ += amount;
        if (whole_) hero.*whole_ += TruncateToInt(amount);
    }

private:
    float Character::*real_ = nullptr;
    int Character::*whole_ = nullptr;
};

}  // namespace gloam
