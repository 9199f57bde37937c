#include "platform/render/window.h"

#include <SDL.h>

#include "platform/render/screen.h"
#include "support/virtual_display.h"
#include "support/world_test.h"

namespace gloam {

void PrintTo(Vec2i v, std::ostream* out) {
    *out << v.x << "x" << v.y;
}
void PrintTo(const WindowPlace& place, std::ostream* out) {
    *out << place.size.x << "x" << place.size.y << " at " << place.corner.x << ", " << place.corner.y;
}

namespace {

TEST(WindowTest, PictureFollowsTheDrawableArea) {
    struct Case {
        const char* what;
        bool fullScreen;
        Vec2i settings;
        Vec2i drawable;
        Vec2i picture;
    };
    const Case cases[] = {
        {"a window as it is", false, {1280, 800}, {1280, 800}, {1280, 800}},
        {"a window that the system made smaller", false, {1280, 800}, {1278, 695}, {1278, 695}},
        {"a window with twice the pixels of its points", false, {1280, 720}, {2560, 1440}, {2560, 1440}},
        {"a window taller than 5:4, between bars", false, {720, 1280}, {720, 1280}, {720, 576}},
        {"full screen, a display shorter than the setting", true, {1280, 800}, {1280, 720}, {1280, 720}},
        {"full screen on a laptop", true, {1280, 800}, {1366, 768}, {1366, 768}},
        {"full screen, a display taller than the setting", true, {1280, 800}, {1920, 1080}, {1422, 800}},
        {"full screen, a 5:4 setting on an ultrawide display", true, {1280, 1024}, {2560, 1080}, {2427, 1024}},
        {"nothing drawable yet", false, {1280, 800}, {0, 0}, {1280, 800}},
    };
    for (const Case& c : cases) {
        const WindowSettings settings{.size = c.settings, .fullScreen = c.fullScreen};
        EXPECT_EQ(Window::PictureFor(settings, c.drawable), c.picture) << c.what;
    }
}

TEST(WindowTest, AWindowFitsTheUsableArea) {
    struct Case {
        const char* what;
        Vec2i wanted;
        WindowPlace usable;
        WindowFrame frame;
        WindowPlace place;
    };
    const WindowPlace laptop{{0, 0}, {1366, 768}};
    const WindowFrame titled{.top = 20, .left = 1, .bottom = 5, .right = 1};
    const Case cases[] = {
        {"room enough", {1280, 720}, laptop, {}, {{43, 24}, {1280, 720}}},
        {"too tall", {1280, 800}, laptop, {}, {{43, 0}, {1280, 768}}},
        {"too tall with a title bar", {1280, 800}, {{0, 0}, {1280, 720}}, titled, {{1, 20}, {1278, 695}}},
        {"too large both ways beside a panel", {1920, 1080}, {{48, 0}, {1232, 720}}, titled, {{49, 20}, {1230, 695}}},
        {"on a second display", {1280, 800}, {{1920, 0}, {1366, 768}}, {}, {{1963, 0}, {1280, 768}}},
        {"smaller than a window can be", {320, 200}, laptop, {}, {{363, 204}, {640, 360}}},
        {"on a display smaller than that", {1280, 800}, {{0, 0}, {600, 340}}, {}, {{0, 0}, {600, 340}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Window::FitInto(c.wanted, c.usable, c.frame), c.place) << c.what;
}

using HiddenWindowTest = WorldTest;

// Without a display the hidden window has the size that was last asked for, and a full screen the size that the
// program started with; each frame is drawn at that size.
TEST_F(HiddenWindowTest, DrawsAtTheSizeAskedFor) {
    const Vec2i started = Screen::Size();
    const struct {
        Vec2i asked;
        bool fullScreen;
        Vec2i drawn;
    } steps[] = {{{1366, 768}, false, {1366, 768}}, {{1280, 800}, true, started}, {{1024, 600}, false, {1024, 600}}};
    for (const auto& step : steps) {
        Screen::SetResolution(step.asked.x, step.asked.y, step.fullScreen);
        RunFrames(1);
        EXPECT_EQ(Screen::Size(), step.drawn);
        EXPECT_EQ(Screen::Capture().Size(), step.drawn);
    }
}

// A playtest that is watched in a window plays as it would unwatched: the picture keeps the size that the run was
// started with, whatever the display's shape, and the game's own resolution and full screen settings leave it as an
// unwatched run leaves it.
TEST(WatchedWindowTest, DrawsWhatAnUnwatchedRunWould) {
    const VirtualDisplay display({1920, 1080});
    if (display.Name().empty()) GTEST_SKIP() << "no X server to watch on (scripts/setup installs Xvfb)";
    ::setenv("DISPLAY", display.Name().c_str(), 1);
    const files::TemporaryFolder data;
    constexpr Vec2i kStarted{1280, 720};
    App app(AppOptions{.dataFolder = data.Path(), .headless = true, .window = true, .screenSize = kStarted, .seed = 1});
    ASSERT_TRUE(Window::IsWatched());
    const struct {
        Vec2i asked;
        bool fullScreen;
        Vec2i drawn;
    } steps[] = {{{1280, 800}, true, kStarted}, {{1366, 768}, false, {1366, 768}}, {{1920, 1080}, true, kStarted}};
    for (const auto& step : steps) {
        Screen::SetResolution(step.asked.x, step.asked.y, step.fullScreen);
        app.RunFrame();
        EXPECT_EQ(Screen::Size(), step.drawn);
        EXPECT_EQ(Screen::Capture().Size(), step.drawn);
    }
}

// The game itself, shown on the display, follows the player's video settings: a windowed resolution is the window's
// size, and full screen takes the display's shape at the chosen height. A window that the player drags to another size
// is drawn at that size from the moment it has it, before the next frame takes the size over into the settings.
TEST(ShownWindowTest, FollowsTheVideoSettings) {
    const VirtualDisplay display({1920, 1080});
    if (display.Name().empty()) GTEST_SKIP() << "no X server to show on (scripts/setup installs Xvfb)";
    ::setenv("DISPLAY", display.Name().c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const files::TemporaryFolder data;
    App app(AppOptions{.dataFolder = data.Path(), .screenSize = {1280, 720}, .seed = 1});
    ASSERT_TRUE(Window::IsShown());
    ASSERT_FALSE(Window::IsWatched());
    const struct {
        Vec2i asked;
        bool fullScreen;
        Vec2i drawn;
    } steps[] = {
        {{1366, 768}, false, {1366, 768}}, {{1280, 800}, true, {1422, 800}}, {{1024, 600}, false, {1024, 600}}};
    for (const auto& step : steps) {
        Screen::SetResolution(step.asked.x, step.asked.y, step.fullScreen);
        for (int i = 0; i < 3; ++i) app.RunFrame();
        EXPECT_EQ(Screen::Size(), step.drawn) << step.asked.x << "x" << step.asked.y;
        EXPECT_EQ(Screen::Capture().Size(), step.drawn) << step.asked.x << "x" << step.asked.y;
    }
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1100, 650);
    EXPECT_EQ(Screen::Size(), Vec2i(1100, 650));
    app.RunFrame();
    EXPECT_EQ(Window::Settings().size, Vec2i(1100, 650));
    EXPECT_EQ(Screen::Capture().Size(), Vec2i(1100, 650));
}

}  // namespace
}  // namespace gloam
