// The clocks of the main loop, in seconds since the process started. Game time follows the scale; real time does not.
#pragma once

#include <cstdint>

namespace gloam {

namespace time_detail {

// Read in line by the clocks' getters, which every creature asks several times in every step.
struct Clocks {
    double real = 0;
    double game = 0;
    double lastStep = 0;
    float realDelta = 0;
    float gameDelta = 0;
    float scale = 1;
    int frame = 0;
    bool inStep = false;
};
inline Clocks clocks;
inline std::uint64_t revision = 0;  // never reset, so that nothing worked out before a reset matches after it

}  // namespace time_detail

class Time {
public:
    static constexpr float kStep = 0.02f;

    // Game seconds since the last frame; kStep inside a physics step.
    static float Delta() { return time_detail::clocks.inStep ? kStep : time_detail::clocks.gameDelta; }
    static float RealDelta() { return time_detail::clocks.realDelta; }
    static float Now() { return static_cast<float>(PreciseNow()); }
    static float RealNow() { return static_cast<float>(time_detail::clocks.real); }
    // Full precision, for deadlines that must stay exact in a long session.
    static double PreciseNow() {
        return time_detail::clocks.inStep ? time_detail::clocks.lastStep : time_detail::clocks.game;
    }
    static double PreciseRealNow() { return time_detail::clocks.real; }
    static int FrameCount() { return time_detail::clocks.frame; }

    static float Scale() { return time_detail::clocks.scale; }
    // At 0 there are no physics steps, while frames and real waits go on.
    static void SetScale(float scale);

    static bool InPhysicsStep() { return time_detail::clocks.inStep; }
    // How far this frame lies between the last physics step and the next, in [0, 1).
    static float StepFraction();
    // Rises with every change of the clocks or of being in a step, so what is worked out from them holds while it
    // stands.
    static std::uint64_t Revision() { return time_detail::revision; }

    // The main loop's side.
    static void Reset();
    static void BeginFrame(double realSeconds);
    // Enters the next physics step if one is due; leaves the steps and returns false if not.
    static bool NextPhysicsStep();
};

}  // namespace gloam
