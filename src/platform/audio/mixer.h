// Sums every sound under way into one stereo signal, behind a limiter that keeps any pile-up from clipping.
// The limiter looks a little ahead, so that it has turned the sum down smoothly by the time a peak arrives, rather
// than flattening the peak's first wave against the ceiling.
// Each audio source has a bus, with one main voice and any number of one-shots. The game's thread gives the orders
// and the device's thread calls Mix.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/orchestra.h"
#include "platform/audio/recording.h"

namespace gloam {

class Mixer {
public:
    static constexpr float kCeiling = 0.97f;
    // The mix comes out this much later than it was summed: about 2 ms.
    static constexpr std::size_t kLookaheadFrames = 96;

    struct Cue {
        std::shared_ptr<const Recording> recording;
        float volumeScale = 1;
        bool isMain = false;  // replaces the bus's main voice
        bool loop = false;
    };

    Mixer();

    void Play(int bus, Cue cue);
    void SetVolume(int bus, float volume);
    void PauseMain(int bus, bool paused);
    void StopMain(int bus);
    void RemoveBus(int bus);

    // Overwrites stereo samples, left and right in turn.
    void Mix(std::span<float> stereo);

    // Those under way, fading ones included.
    std::size_t VoiceCount();
    // What the limiter multiplies the sum by at the moment: 1 when the sum stays under the ceiling.
    float LimiterGain();

private:
    struct Voice {
        int bus = 0;
        Cue cue;
        std::size_t position = 0;  // frames played
        float level = 0;           // follows the volume smoothly, so that no change clicks
        bool paused = false;
        bool stopping = false;
        bool finished = false;

        bool IsScore() const { return cue.recording->isScore; }
    };

    bool SeatOrchestra();
    void MakeRoomFor(const Voice& voice);
    float GoalLevel(const Voice& voice);
    void Read(Voice& voice, std::span<float> stereo);
    void Add(Voice& voice, std::span<float> stereo);
    void Limit(std::span<float> stereo);
    float LimiterGainFor(float peak);

    std::mutex mutex_;
    std::vector<Voice> voices_;
    std::map<int, float> volumes_;
    std::unique_ptr<Orchestra> orchestra_;
    bool orchestraMissing_ = false;
    std::vector<float> scratch_;

    // The limiter's rings, all at the same place: the sum waiting to come out, the gain that each waiting frame
    // needs, and the gains that are averaged into the one applied.
    std::array<float, 2 * kLookaheadFrames> delayed_{};
    std::array<float, kLookaheadFrames + 1> needed_;
    std::array<float, kLookaheadFrames> planned_;
    std::size_t ringPlace_ = 0;
    double plannedSum_ = kLookaheadFrames;
    float releasedGain_ = 1;
    float limiterGain_ = 1;
};

}  // namespace gloam
