/*
 * Looks for F2 each frame and saves a picture under a free number, with a stored counter telling
 * where the search begins.
 */
#include "game/ui/screenshot_creator.h"

#include "game/core/file_based_prefs.h"
#include "platform/common/files.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"

namespace gloam {
namespace {

constexpr char kCounterKey[] = "screenName";

std::string FileName(int number) {
    return Format("GloamDelversScreenshot_{0}.png", number);
}

}  // namespace

REFLECT(ScreenshotCreator, Component) {}

void ScreenshotCreator::OnFirstFrame() {
    // Pictures from earlier runs may still be there; the search steps over them.
    FileBasedPrefs::SetInt(kCounterKey, 1);
}

void ScreenshotCreator::OnFrame() {
    if (!Input::WentDown(Key::f2)) return;
    int number = FileBasedPrefs::GetInt(kCounterKey, 1);
    while (files::Exists(FileName(number))) ++number;
    // A failed save leaves the counter alone, so the next press tries again from the same number.
    if (!Screen::SaveScreenshot(FileName(number))) return;
    Log::Info("SCREENSHOT '{0}' CREATED!", FileName(number));
    FileBasedPrefs::SetInt(kCounterKey, number + 1);
}

}  // namespace gloam
