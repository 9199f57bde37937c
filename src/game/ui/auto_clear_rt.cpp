/*
 * Lets the camera clear to its colour until the first frame ends, then switches clearing off; an
 * earlier StopClearing keeps the routine from starting.
 */
#include "game/ui/auto_clear_rt.h"

#include "platform/render/camera.h"

namespace gloam {

REFLECT(AutoClearRT, Component) {}

void AutoClearRT::OnFirstFrame() {
    if (!done_) Start(ClearOnce());
}

Routine AutoClearRT::ClearOnce() {
    GetComponent<Camera>()->clear = Camera::Clear::color;
    co_await EndOfFrame();
    StopClearing();
}

void AutoClearRT::StopClearing() {
    done_ = true;
    GetComponent<Camera>()->clear = Camera::Clear::nothing;
}

}  // namespace gloam
