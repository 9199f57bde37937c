// Times the game's own work in each frame, from the first system's BeginFrame to the last one's EndFrame, so that
// what a driver such as the bot does between frames is left out.
#pragma once

namespace gloam {

struct FrameClock {
    // Counts from the next frame on.
    static void Reset();

    static inline int frames = 0;
    static inline double seconds = 0;
    static inline double longestSeconds = 0;
    // On this thread's processor clock: what the frames cost, however busy the machine was with other work.
    static inline double processorSeconds = 0;
    static inline double longestProcessorSeconds = 0;
};

}  // namespace gloam
