// Baked audio as the mixer takes it, and how loud it is.
#pragma once

#include <cstdint>
#include <span>

#include "platform/common/bytes.h"

namespace gloam {

struct Recording {
    ByteSpan data;  // in the content pack: 16-bit mono samples at kSampleRate, or a standard MIDI file
    bool isScore = false;
    float gain = 1;
    float seconds = 0;

    std::size_t SampleCount() const { return data.size() / sizeof(std::int16_t); }
    float Sample(std::size_t index) const;
};

Bytes EncodeSamples(std::span<const float> samples);
Bytes EncodeWaveFile(std::span<const float> stereo);

float Peak(std::span<const float> samples);
float RootMeanSquare(std::span<const float> samples);
float FromDecibels(float decibels);

}  // namespace gloam
