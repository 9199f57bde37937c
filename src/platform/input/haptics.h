// Force feedback: the motors of the players' pads, and the vibrator of a handheld device where there is one.
#pragma once

namespace gloam {

enum class HapticPreset { selection, success, warning, failure, lightImpact, mediumImpact, heavyImpact };

struct Vibration {
    float intensity = 0;  // 0 to 1
    float seconds = 0;
};

class Haptics {
public:
    // Shakes the pads of everyone who is playing with one, replacing a rumble under way.
    static void Rumble(float intensity, float seconds);
    static void StopRumble();

    // The device itself.
    static void Play(HapticPreset preset);
    static void Vibrate();

    // The latest requests, whether or not there was a motor to serve them.
    static Vibration LastRumble();
    static Vibration LastVibration();
};

}  // namespace gloam
