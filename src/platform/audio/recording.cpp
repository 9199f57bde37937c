/*
 * Converts samples between floats and 16-bit storage, wraps stereo samples as a WAVE file, and
 * measures loudness. EncodeSamples and Recording::Sample share one full scale, so a value within
 * -1 to 1 comes back to within a rounding step.
 */
#include "platform/audio/recording.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"

namespace gloam {
namespace {
constexpr float kFullScale = 32767;
}

float Recording::Sample(std::size_t index) const {
    std::int16_t sample = 0;
    // Copied rather than cast, as the bytes may lie at an odd address. The index is not checked
    // here; the mixer compares it with SampleCount first.
    std::memcpy(&sample, data.data() + index * sizeof sample, sizeof sample);
    return sample / kFullScale;
}

Bytes EncodeSamples(std::span<const float> samples) {
    std::vector<std::int16_t> rounded;
    rounded.reserve(samples.size());
    for (float sample : samples) {
        rounded.push_back(static_cast<std::int16_t>(std::lrint(std::clamp(sample, -1.0f, 1.0f) * kFullScale)));
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(rounded.data());
    return {bytes, bytes + rounded.size() * sizeof(std::int16_t)};
}

Bytes EncodeWaveFile(std::span<const float> stereo) {
    // What follows the size field, apart from the samples: 4 bytes for WAVE, 24 for the format
    // chunk, 8 for the data chunk's header.
    constexpr std::uint32_t kHeaderRest = 36;
    constexpr std::uint32_t kFormatSize = 16;
    constexpr std::uint16_t kUncompressed = 1;
    constexpr std::uint16_t kChannels = 2;
    constexpr std::uint16_t kBits = 16;
    constexpr std::uint16_t kFrameSize = kChannels * kBits / 8;
    const Bytes samples = EncodeSamples(stereo);
    const auto size = static_cast<std::uint32_t>(samples.size());

    ByteWriter file;
    file.WriteRaw(AsBytes("RIFF"));
    file.Write(kHeaderRest + size);
    file.WriteRaw(AsBytes("WAVEfmt "));
    // Write takes a field's width from its argument's type, so the types of these constants are
    // part of the format.
    file.Write(kFormatSize);
    file.Write(kUncompressed);
    file.Write(kChannels);
    file.Write(kSampleRate);
    file.Write(kSampleRate * kFrameSize);
    file.Write(kFrameSize);
    file.Write(kBits);
    file.WriteRaw(AsBytes("data"));
    file.Write(size);
    file.WriteRaw(samples);
    return file.Take();
}

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

float RootMeanSquare(std::span<const float> samples) {
    double energy = 0;
    for (float sample : samples) energy += sample * sample;
    return samples.empty() ? 0 : static_cast<float>(std::sqrt(energy / static_cast<double>(samples.size())));
}

float FromDecibels(float decibels) {
    // Divided by 20 because this scales amplitude, not power: -6 dB gives about 0.5.
    return std::pow(10.0f, decibels / 20);
}

}  // namespace gloam
