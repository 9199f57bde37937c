/*
 * Turns requests for force feedback into calls on Hardware and keeps the latest of each kind in
 * two file-level variables. Rumble goes out once for every playing player, to the pad he used
 * last, while presets and plain vibrations go to the device itself.
 */
#include "platform/input/haptics.h"

#include <algorithm>

#include "platform/input/hardware.h"
#include "platform/input/input_player.h"

namespace gloam {
namespace {

constexpr Vibration kPlainVibration{0.8f, 0.25f};
// In the order of HapticPreset.
constexpr Vibration kPresets[] = {{0.25f, 0.02f}, {0.6f, 0.12f}, {0.7f, 0.18f}, {0.9f, 0.3f},
                                  {0.3f, 0.04f},  {0.6f, 0.08f}, {1.0f, 0.16f}};

Vibration lastRumble;
Vibration lastVibration;

void VibrateDevice(Vibration vibration) {
    lastVibration = vibration;
    Hardware::Get().Vibrate(vibration);
}

}  // namespace

void Haptics::Rumble(float intensity, float seconds) {
    // The clamp keeps Hardware's conversion to 16 bits in range: an intensity of 1.5 is remembered
    // and sent as 1.
    lastRumble = {std::clamp(intensity, 0.0f, 1.0f), std::max(seconds, 0.0f)};
    for (int index = 0; index < InputPlayer::kCount; ++index) {
        const InputPlayer& player = InputPlayer::Get(index);
        if (player.isPlaying) Hardware::Get().Rumble(player.LastActivePad(), lastRumble);
    }
}

void Haptics::StopRumble() {
    // An empty Vibration has strength 0, which silences the motors. lastRumble keeps the request
    // that was stopped.
    for (PadId pad : Input::Pads()) Hardware::Get().Rumble(pad, {});
}

void Haptics::Play(HapticPreset preset) {
    VibrateDevice(kPresets[static_cast<int>(preset)]);
}

void Haptics::Vibrate() {
    VibrateDevice(kPlainVibration);
}

Vibration Haptics::LastRumble() {
    return lastRumble;
}

Vibration Haptics::LastVibration() {
    return lastVibration;
}

}  // namespace gloam
