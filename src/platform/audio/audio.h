// What tests and playtests can hear: the sounds that were started, and the mix that a sound device would have got.
#pragma once

#include <string>
#include <vector>

namespace gloam {

constexpr int kSampleRate = 44100;

struct PlayedSound {
    std::string clip;
    float volumeScale = 1;
};

class Audio {
public:
    // The latest few hundred clips started, oldest first.
    static const std::vector<PlayedSound>& History();
    static void ClearHistory();

    // Until the capture ends, each frame mixes its share of real time into memory and the device gets nothing.
    // A headless run mixes only the sounds that start after this call.
    static void BeginCapture();
    // Stereo samples, left and right in turn.
    static std::vector<float> EndCapture();
};

}  // namespace gloam
