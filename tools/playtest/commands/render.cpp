// Seeing what the game draws.
#include "platform/render/screen.h"
#include "platform/replication/network.h"
#include "playtest/command.h"

namespace gloam {

PLAYTEST_COMMAND("shot", "FILE.png", "saves a picture of the screen") {
    const std::string& file = args.Text(0);
    // The first picture in a process can take seconds, and the other peers must not take this one for gone meanwhile.
    if (!Screen::SaveScreenshot(file.ends_with(".png") ? file : file + ".png", Network::Serve)) {
        Playtest::Fail("no picture was saved");
    }
}

PLAYTEST_COMMAND("resize", "WIDTH HEIGHT", "changes the size of the screen") {
    Screen::SetResolution(args.Integer(0), args.Integer(1), false);
    playtest.RunFrames(1);
}

PLAYTEST_COMMAND("drawcalls", "", "draws a frame and prints how many draw calls it took") {
    if (Screen::Capture().Empty()) Playtest::Fail("there is no graphics device");
    const Screen::Statistics frame = Screen::LastFrame();
    playtest.Print(Format("{0} draw calls, and {1} for light maps", frame.drawCalls, frame.lightMapDrawCalls));
}

}  // namespace gloam
