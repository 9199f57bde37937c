// Performs one MIDI score at a time through FluidSynth, paced by the samples asked of it and by no clock. The
// synthesizer's library is loaded when the first orchestra is made.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace gloam {

class Orchestra {
public:
    // Loads the synthesizer and the General MIDI sound font; throws when either is not installed.
    Orchestra();
    ~Orchestra();

    void Begin(std::span<const std::uint8_t> midi);
    // The last notes may still be ringing.
    bool HasFinished() const;
    // Overwrites stereo samples, left and right in turn.
    void Perform(std::span<float> stereo);

private:
    struct Synthesizer;
    std::unique_ptr<Synthesizer> synthesizer_;
};

}  // namespace gloam
