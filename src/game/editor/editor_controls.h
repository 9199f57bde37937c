// What the editor's tools share: how they read the mouse and the modifiers, and how their buttons look.
#pragma once

#include "game/editor/in_editor_tile.h"

namespace gloam {

class Button;

namespace editor_controls {

Vec2 MouseInWorld();
// A notch of the wheel counts a tenth.
float Wheel();
bool IsShiftHeld();
bool IsCtrlHeld();
// The degrees by which the wheel turns an object in this frame: finely with Shift, in eighths with Ctrl.
float WheelTurn();

// Dims a button, its icon and its caption unless it is on.
void Highlight(Ref<Button> button, bool on);
void HighlightOnly(std::span<const Ref<Button>> buttons, int index);
// The icon is the image of the button's first child.
void ShowIcon(Ref<SceneObject> button, Shared<Sprite> icon, Color tint);
void ShowIcon(Ref<SceneObject> button, const InEditor_Tile& tile);

}  // namespace editor_controls

}  // namespace gloam
