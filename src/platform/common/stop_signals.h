// The system's requests that the process end: SIGTERM, which an operating system sends at log-out or shut-down and a
// test runner or service manager sends to stop a program, and SIGINT, which a terminal sends at Ctrl-C. The first is
// only noted, so that the program ends as a player's quit would, saving what a quit saves. The same signal once more, a
// second or more after the first, ends the process at once, for one that is stuck and would never read the note.
#pragma once

#include <chrono>
#include <string_view>

namespace gloam::stop_signals {

// Takes both signals over, unless the process was started with them ignored, as the shell does for a command in the
// background; later calls do nothing. Libraries that would otherwise catch them (the window's) leave them alone then.
void Install();

// The first of the signals that has come, or 0.
int Received();

// "SIGTERM", "SIGINT".
std::string_view Name(int signal);

// Sleeps for so long unless a signal comes first; tells whether one has.
bool SleepUnlessStopped(std::chrono::duration<double> duration);

}  // namespace gloam::stop_signals
