/*
 * Passes started clips to the mixer and decides who pulls the mix: SDL calls FeedDevice on its own
 * thread, while a capture is mixed by EndFrame. BeginCapture pauses the device, so the two don't
 * pull from the mixer at once. Each start enters the history first, even if nobody listens or the
 * sound is then dropped as a repeat.
 */
#include "platform/audio/audio_system.h"

#include <SDL.h>

#include "platform/common/lasting_memory.h"
#include "platform/scene/app.h"

namespace gloam {
namespace {

constexpr Uint16 kDeviceBufferFrames = 1024;
constexpr std::size_t kLongestHistory = 1000;

void FeedDevice(void* mixer, Uint8* stream, int size) {
    // SDL gives the size in bytes: 1024 stereo frames are 8192 bytes, or 2048 floats.
    static_cast<Mixer*>(mixer)->Mix({reinterpret_cast<float*>(stream), static_cast<std::size_t>(size) / sizeof(float)});
}

}  // namespace

REGISTER_SYSTEM(AudioSystem, SystemOrder::kAudio);

AudioSystem::AudioSystem() {
    if (!App::Options().headless) OpenDevice();
}

AudioSystem::~AudioSystem() {
    // The callback holds a pointer to the mixer, so the device has to close before that member is
    // destroyed.
    CloseDevice();
}

void AudioSystem::OpenDevice() {
    SDL_AudioSpec format{};
    format.freq = kSampleRate;
    format.format = AUDIO_F32SYS;
    format.channels = 2;
    format.samples = kDeviceBufferFrames;
    format.callback = FeedDevice;
    format.userdata = &mixer;
    // A failed start and a failed open both leave device_ at 0, which the rest of the class reads
    // as no device.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) device_ = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    if (device_ == 0) return Log::Info("No sound device, so the game is silent: {0}", SDL_GetError());
    SDL_PauseAudioDevice(device_, 0);
}

void AudioSystem::CloseDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(std::exchange(device_, 0));
}

void AudioSystem::Play(int bus, AudioClip& clip, Mixer::Cue cue) {
    if (history.size() >= kLongestHistory) history.erase(history.begin(), history.begin() + kLongestHistory / 2);
    {
        // An entry outlives many floors.
        const LastingMemory lasting;
        history.push_back({clip.AssetName(), cue.volumeScale});
    }
    if (device_ == 0 && !capture_) return;

    // One swing that hits five monsters is one hit to the ear, not one five times as loud.
    const auto drownsIt = [&](const auto& started) {
        // After a start at 0.8, the same clip at 0.5 is dropped; after 0.5, one at 0.8 still
        // plays.
        return started.first == &clip && started.second >= cue.volumeScale;
    };
    if (!cue.isMain && std::ranges::any_of(startedThisFrame_, drownsIt)) return;
    startedThisFrame_.emplace_back(&clip, cue.volumeScale);
    cue.recording = clip.NextTake();
    mixer.Play(bus, std::move(cue));
}

void AudioSystem::EndFrame() {
    startedThisFrame_.clear();
    if (!capture_) return;
    capturedSeconds_ += Time::RealDelta();
    const std::size_t mixed = capture_->size();
    // The length comes from the running total, so rounding does not build up from frame to frame.
    // The cast cuts to whole frames before the doubling, which keeps left and right paired: 0.5 s
    // gives 22050 frames, 44100 floats.
    capture_->resize(2 * static_cast<std::size_t>(capturedSeconds_ * kSampleRate));
    mixer.Mix(std::span(*capture_).subspan(mixed));
}

void AudioSystem::BeginCapture() {
    if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
    capture_.emplace();
    capturedSeconds_ = 0;
}

std::vector<float> AudioSystem::EndCapture() {
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
    return std::exchange(capture_, std::nullopt).value_or(std::vector<float>());
}

const std::vector<PlayedSound>& Audio::History() {
    return SystemOf<AudioSystem>().history;
}

void Audio::ClearHistory() {
    SystemOf<AudioSystem>().history.clear();
}

void Audio::BeginCapture() {
    SystemOf<AudioSystem>().BeginCapture();
}

std::vector<float> Audio::EndCapture() {
    return SystemOf<AudioSystem>().EndCapture();
}

}  // namespace gloam
