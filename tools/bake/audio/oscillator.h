// The raw waves of a sound layer, a sample at a time.
#pragma once

#include "bake/audio/signal.h"
#include "bake/audio/sound_recipe.h"

namespace gloam {

class Oscillator {
public:
    Oscillator(const SoundLayer& layer, NoiseSource& noise) : layer_(layer), noise_(noise) {}

    // `progress` runs from 0 to 1 over the note.
    float Next(float frequency, float progress);

private:
    float Saw(double cycles) const;
    float Struck(float progress) const;
    float Plucked(float progress) const;
    float Voice();
    float Crackle();

    const SoundLayer& layer_;
    NoiseSource& noise_;
    double cycles_ = 0;
    float step_ = 0;  // cycles per sample
    float memory_ = 0;
    float pulseGain_ = 1;
    float jitter_ = 0;
};

}  // namespace gloam
