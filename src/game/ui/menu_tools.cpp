/*
 * Wraps calls on scene parts, panels and the selection, so that a screen can pass a reference that
 * may be empty. Open and Close go through the panel's DVUI_Controller where it has one and
 * otherwise switch the object directly; IsOpen reads the state of such a controller. Input hands
 * out the current pad state, or an idle one.
 */
#include "game/ui/menu_tools.h"

#include "game/player/camera_controller.h"
#include "game/player/key_binding.h"
#include "game/ui/dvui_controller.h"
#include "game/ui/interface_sound.h"
#include "platform/animation/animator.h"
#include "platform/widgets/widgets.h"

namespace gloam::menu {

void Play(const Shared<AudioClip>& clip) {
    PlayInterfaceSound(clip);
}

void Play(const std::vector<Shared<AudioClip>>& clips) {
    if (SFXController::Instance) SFXController::Instance->PlaySFX(clips);
}

void Show(Ref<SceneObject> object, bool shown) {
    if (object) object->SetActive(shown);
}

void Show(Ref<Component> part, bool shown) {
    if (part) part->Owner()->SetActive(shown);
}

bool IsShown(Ref<SceneObject> object) {
    return object && object->ActiveInHierarchy();
}

bool CanPress(Ref<Control> control) {
    return control && control->IsUsable();
}

void SetNavigable(Ref<Control> control, bool navigable) {
    if (control) control->navigation = navigable ? Control::Navigation::automatic : Control::Navigation::none;
}

void Bump(Ref<Component> number) {
    if (const Ref<Animator> animator = number ? number->GetComponent<Animator>() : nullptr) animator->SetTrigger("Up");
}

void Clear(Ref<SceneObject> list) {
    if (!list) return;
    for (const Ref<SceneObject>& entry : list->Children()) entry->SetActive(false);
    list->DestroyChildren();
}

void Open(Ref<SceneObject> panel) {
    const Ref<DVUI_Controller> controller = panel ? panel->GetComponent<DVUI_Controller>() : nullptr;
    // Without a panel the controller is null too, and Show then ignores the empty reference.
    controller ? controller->Show() : Show(panel, true);
}

void Close(Ref<SceneObject> panel) {
    const Ref<DVUI_Controller> controller = panel ? panel->GetComponent<DVUI_Controller>() : nullptr;
    controller ? controller->Hide() : Show(panel, false);
}

bool IsOpen(Ref<SceneObject> panel) {
    if (!IsShown(panel)) return false;
    // The object stays active while its hide animation runs, so the controller's flag decides. It
    // may sit on an ancestor, so a part inside a panel counts as closed once that panel starts to
    // hide.
    const Ref<DVUI_Controller> controller = panel->GetComponentInParent<DVUI_Controller>();
    return !controller || controller->show;
}

Color PadShade(bool selected) {
    return selected || !KeyBinding::UsesGamepad() ? colors::kWhite : colors::kGrey;
}

const InputData& Input() {
    static const InputData kIdle;
    // The idle record is static, so the returned reference stays valid.
    return KeyBinding::Instance && !Selection::IsCapturing() ? KeyBinding::Instance->InputData() : kIdle;
}

bool SelectionIsLost() {
    // IsShown is false for an empty reference, which covers having no selection.
    return !IsShown(Selection::Current());
}

bool SelectionIsDisabled() {
    // A selected object without a Control does not count as disabled.
    const Ref<Control> control = Selection::Current() ? Selection::Current()->GetComponent<Control>() : nullptr;
    return control && !control->interactable;
}

void EnsureCameraRig(Ref<SceneObject> rig) {
    if (!CameraController::Instance) Instantiate(rig);
}

}  // namespace gloam::menu
