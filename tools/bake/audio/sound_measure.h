// What a player would hear as a fault in a sound or a piece of music, measured: clipping, loudness, a late start, a
// DC offset, a click where a loop joins or where a piece is cut off.
#pragma once

#include <span>

#include "platform/audio/recording.h"

namespace gloam {

// Past these a player hears a fault.
struct Audible {
    static constexpr float kNearFullScale = 0.95f;
    static constexpr float kDcOffset = 0.002f;
    static constexpr float kEdgeSample = 0.02f;  // a sound that starts or stops on it clicks
    static constexpr float kSeamClick = 4;       // see EffectMeasure::seam
    static constexpr float kLateStart = 0.07f;   // seconds of silence before anything is heard
};

struct EffectMeasure {
    float seconds = 0;
    float peak = 0;      // of full scale
    float loudness = 0;  // the bake's Loudness, of full scale
    float silence = 0;   // seconds before the sound first comes within 40 dB of its peak: a hit that starts late
    float onset = 0;     // seconds until it comes within 20 dB: a swell that was written so, or a lag
    float dcOffset = 0;  // the mean sample
    float firstSample = 0;
    float lastSample = 0;
    // The jump from the last sample to the first, against the typical jump between neighbours; over about 4 it clicks.
    float seam = 0;
};

struct MusicMeasure {
    float seconds = 0;     // as baked: where the mixer ends the piece
    float ringsOn = 0;     // seconds that the performance goes on past that, still sounding
    float peak = 0;        // at the baked gain
    float average = 0;     // level over the whole piece, at the baked gain
    float onset = 0;       // seconds until the first sound within 40 dB of the average
    float opening = 0;     // level of the first half second, against the average
    float lastMoment = 0;  // level of the last tenth of a second before the end, against the average
    float dcOffset = 0;
};

EffectMeasure MeasureEffect(std::span<const float> mono);
EffectMeasure MeasureEffect(const Recording& take);
// Performs the score through the General MIDI sound font; throws when it is not installed.
MusicMeasure MeasureMusic(const Recording& score);

float ToDecibels(float level);

}  // namespace gloam
