// One run of the real game without a window, on a simulated clock, driven line by line.
#pragma once

#include "platform/scene/app.h"
#include "playtest/command.h"

namespace gloam {

class PlaytestSession final : public Playtest {
public:
    // The main menu loads at the first frame, unless the script has asked for another scene by then.
    explicit PlaytestSession(AppOptions options);

    // Runs no frames once the game has quit. After SIGTERM or SIGINT it runs till the game quits, and throws Stopped.
    void RunFrames(int count) override;
    void Execute(std::string_view line) override;
    void Print(std::string_view line) override;

private:
    App app_;
};

}  // namespace gloam
