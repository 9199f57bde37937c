// Turns a recipe into samples at the common loudness.
#pragma once

#include "bake/audio/signal.h"
#include "bake/audio/sound_recipe.h"

namespace gloam {

constexpr float kEffectDecibels = -15;  // the Loudness of a recipe whose level is 0
constexpr float kEffectPeak = 0.9f;

// Take 0 is the recipe as written; the others differ a little. The same take always gives the same samples.
Signal Synthesize(const SoundRecipe& recipe, int take);

}  // namespace gloam
