/*
 * Lets a touch control be dragged over the screen and stores its place in the prefs. OnEnable
 * restores the stored place, or stores the default if there is none. OnDrag moves the control
 * while moveUI is set; at other times it hands the drag to the joystick, or passes it on if there
 * is no joystick.
 */
#include "game/player/ui_move.h"

#include "game/core/file_based_prefs.h"
#include "game/player/apex_joystick.h"
#include "game/player/key_binding.h"
#include "platform/render/screen.h"
#include "platform/widgets/image.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

// Begins the key that marks a stored place as valid. Changing this text sends each control back to
// its default place when next enabled, even if its coordinates are still stored.
constexpr char kLayoutVersionKey[] = "1.35_reset_";
constexpr float kEdgeShare = 0.02f;

// A stored 0 counts as unset.
float StoredShare(const std::string& key, float fallback) {
    const float share = Prefs::GetFloat(key);
    return share != 0 ? share : fallback;
}

}  // namespace

REFLECT(UI_move, Component) {
    FIELDS(id, screenPointRelative, raycastTargetImage, UJ, onlySingleMod);
}

void UI_move::OnEnable() {
    if (onlySingleMod && KeyBinding::IsSplitScreen()) return;
    if (Prefs::HasKey(id + "_x") && Prefs::HasKey(kLayoutVersionKey + id)) {
        return Place({StoredShare(id + "_x", screenPointRelative.x), StoredShare(id + "_y", screenPointRelative.y)});
    }
    ResetMethod();
    Prefs::SetInt(kLayoutVersionKey + id, 1);
}

void UI_move::ChangeMoveState(bool activate) {
    moveUI = activate;
    if (raycastTargetImage) raycastTargetImage->SetEnabled(activate);
}

void UI_move::OnDrag(const PointerEvent& event) {
    if (moveUI) {
        // Held 2% inside the edges: at a width of 1000, x = 5 becomes 0.02 instead of 0.005. This
        // also keeps a drag from storing 0, which StoredShare takes as unset.
        const auto share = [](float pixels, int whole) { return Clamp(pixels / whole, kEdgeShare, 1 - kEdgeShare); };
        MoveTo({share(event.position.x, Screen::Width()), share(event.position.y, Screen::Height())});
    } else if (UJ) {
        UJ->OnDrag(event);
    } else {
        event.PassOn();
    }
}

void UI_move::Place(Vec2 shares) {
    Widget& box = *Widget::Of(Owner());
    // Equal anchors form a point, and the centred pivot with no offset puts the control's middle
    // on it.
    box.SetAnchors(shares, shares);
    box.pivot = {0.5f, 0.5f};
    box.offset = {};
}

void UI_move::MoveTo(Vec2 shares) {
    Place(shares);
    Prefs::SetFloat(id + "_x", shares.x);
    Prefs::SetFloat(id + "_y", shares.y);
}

}  // namespace gloam
