// The clocks of the main loop, in seconds since the process started. Game time follows the scale; real time does not.
#pragma once

#include <cstdint>

namespace gloam {

class Time {
public:
    static constexpr float kStep = 0.02f;

    // Game seconds since the last frame; kStep inside a physics step.
    static float Delta();
    static float RealDelta();
    static float Now();
    static float RealNow();
    // Full precision, for deadlines that must stay exact in a long session.
    static double PreciseNow();
    static double PreciseRealNow();
    static int FrameCount();

    static float Scale();
    // At 0 there are no physics steps, while frames and real waits go on.
    static void SetScale(float scale);

    static bool InPhysicsStep();
    // How far this frame lies between the last physics step and the next, in [0, 1).
    static float StepFraction();
    // Rises with every change of the clocks or of being in a step, so what is worked out from them holds while it
    // stands.
    static std::uint64_t Revision();

    // The main loop's side.
    static void Reset();
    static void BeginFrame(double realSeconds);
    // Enters the next physics step if one is due; leaves the steps and returns false if not.
    static bool NextPhysicsStep();
};

}  // namespace gloam
