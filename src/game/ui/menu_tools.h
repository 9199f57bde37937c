// The small things that every screen outside a run does: sounds, showing parts, reading the pad.
#pragma once

#include "game/player/input_data.h"
#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Control;
class Slider;

namespace menu {

constexpr Color Grey(float brightness, float alpha = 1) {
    return {brightness, brightness, brightness, alpha};
}

// All of these take an empty reference for a part that the screen lacks.
void Play(const Shared<AudioClip>& clip);
void Play(const std::vector<Shared<AudioClip>>& clips);
void Show(Ref<SceneObject> object, bool shown);
void Show(Ref<Component> part, bool shown);
bool IsShown(Ref<SceneObject> object);
bool CanPress(Ref<Control> control);
void SetNavigable(Ref<Control> control, bool navigable);
// Makes a number jump, through the trigger "Up" of the animator beside it.
void Bump(Ref<Component> number);
// Destroys the entries of a list, and hides them so that they take no room for the rest of the frame.
void Clear(Ref<SceneObject> list);
// Through the panel's animation, where it has one.
void Open(Ref<SceneObject> panel);
void Close(Ref<SceneObject> panel);
// Shown, and not on its way out.
bool IsOpen(Ref<SceneObject> panel);
// With a pad, the rows of a list that are not selected are multiplied by this.
Color PadShade(bool selected);

// Makes copies of `pattern` under `root`, or destroys the last ones, until there are `count`. The others stay, and
// with them the selection.
template <class Row>
std::vector<Ref<Row>> FitRows(Ref<SceneObject> root, Ref<Row> pattern, int count) {
    std::vector<Ref<Row>> rows = root->GetComponentsInChildren<Row>(Inactive::Include);
    for (; Count(rows) > count; rows.pop_back()) DestroyNow(rows.back()->Owner());
    while (Count(rows) < count) rows.push_back(Instantiate(pattern, root));
    return rows;
}

// The input of the local player who was last active.
const InputData& Input();
inline const InputDataTriggers& Pressed() {
    return Input().WasPressed;
}
// Nothing is selected, or what is selected is hidden.
bool SelectionIsLost();
bool SelectionIsDisabled();

// Creates the camera and the music, unless an earlier scene has.
void EnsureCameraRig(Ref<SceneObject> rig);

}  // namespace menu
}  // namespace gloam
