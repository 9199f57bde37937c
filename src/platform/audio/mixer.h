// Sums every sound under way into one stereo signal, behind a limiter that keeps any pile-up from clipping.
// Each audio source has a bus, with one main voice and any number of one-shots. The game's thread gives the orders
// and the device's thread calls Mix.
#pragma once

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

    struct Cue {
        std::shared_ptr<const Recording> recording;
        float volumeScale = 1;
        bool isMain = false;  // replaces the bus's main voice
        bool loop = false;
    };

    void Play(int bus, Cue cue);
    void SetVolume(int bus, float volume);
    void PauseMain(int bus, bool paused);
    void StopMain(int bus);
    void RemoveBus(int bus);

    // Overwrites stereo samples, left and right in turn.
    void Mix(std::span<float> stereo);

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

    std::mutex mutex_;
    std::vector<Voice> voices_;
    std::map<int, float> volumes_;
    std::unique_ptr<Orchestra> orchestra_;
    bool orchestraMissing_ = false;
    std::vector<float> scratch_;
    float limiterGain_ = 1;
};

}  // namespace gloam
