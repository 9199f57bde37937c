// The small parts that sounds are synthesised from.
#pragma once

#include <cstdint>
#include <vector>

namespace gloam {

// Mono samples at kSampleRate.
using Signal = std::vector<float>;

std::size_t SamplesIn(float seconds);
// Lengthens `mix` as needed.
void AddTo(Signal& mix, const Signal& part, float atSeconds, float gain);
void Amplify(Signal& signal, float gain);
// The echo of a stone room, tail included.
Signal Reverberation(const Signal& dry, float seconds);
// The level of its loudest moment, with the bass discounted as the ear does.
float Loudness(const Signal& signal);

// The same numbers from the same seed on every machine.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed * 2654435761u | 1) {}
    // From -1 to 1.
    float Next();

private:
    std::uint32_t state_;
};

// A state-variable filter, which stays stable while its cutoff sweeps.
class Filter {
public:
    struct Output {
        float low;
        float band;
        float high;
    };

    Output Pass(float sample, float cutoff, float q);

private:
    float band_ = 0;
    float low_ = 0;
};

}  // namespace gloam
