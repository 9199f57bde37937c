/*
 * Stateless helpers that read the mouse and modifier keys at the moment of the call, and set the
 * colours and icons of buttons.
 */
#include "game/editor/editor_controls.h"

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/tiles/tile.h"
#include "platform/widgets/widgets.h"

namespace gloam {

namespace editor_controls {
namespace {

constexpr float kWheelPerNotch = 0.1f;
constexpr float kFineTurn = 5;
constexpr float kCoarseTurn = 45;

}  // namespace

Vec2 MouseInWorld() {
    return Camera::Main()->ScreenToWorld(Input::MousePosition());
}

float Wheel() {
    return Input::MouseWheel() * kWheelPerNotch;
}

bool IsShiftHeld() {
    return Input::IsHeld(Key::leftShift);
}

bool IsCtrlHeld() {
    return Input::IsHeld(Key::leftCtrl);
}

float WheelTurn() {
    // Shift wins if both keys are held, and with neither the result is 0. Two notches give 10
    // degrees with Shift, 90 with Ctrl.
    return Input::MouseWheel() * (IsShiftHeld() ? kFineTurn : IsCtrlHeld() ? kCoarseTurn : 0);
}

void Highlight(Ref<Button> button, bool on) {
    for (const Ref<Graphic>& graphic : button->GetComponentsInChildren<Graphic>(Inactive::Include)) {
        // Overwrites each colour, so a tint set by ShowIcon lasts only until the next Highlight.
        graphic->color = on ? colors::kWhite : colors::kGrey;
    }
}

void HighlightOnly(std::span<const Ref<Button>> buttons, int index) {
    // An index outside the list, such as -1, dims them all.
    for (int i = 0; i < Count(buttons); ++i) Highlight(buttons[i], i == index);
}

void ShowIcon(Ref<SceneObject> button, Shared<Sprite> icon, Color tint) {
    const Ref<Image> image = button->Child(0)->GetComponent<Image>();
    image->sprite = icon;
    image->color = tint;
}

void ShowIcon(Ref<SceneObject> button, const InEditor_Tile& tile) {
    // A custom icon keeps its own colours under white; otherwise the tile's colour tints it.
    ShowIcon(button, tile.GetTileIcon(), tile.CustomIcon ? colors::kWhite : tile._tile->color);
}

}  // namespace editor_controls

}  // namespace gloam
