/*
 * Opens a copy of `list` under the control, fills it with an entry per option, and turns a change
 * of an entry into Close followed by SetValue. `open_` holds that copy and doubles as the open
 * flag, so Close and OnDisable empty it as they take the copy away. OnLateFrame compares the
 * option last shown with the current one, which is how direct writes to `value` or `options` reach
 * the caption.
 */
#include "platform/widgets/dropdown.h"

#include "platform/localization/localization.h"
#include "platform/render/screen.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/selection.h"
#include "platform/widgets/toggle.h"

namespace gloam {
namespace {

void ShowOption(Label& label, const std::string& option) {
    if (Localization::Has(option)) {
        label.SetTerm(option);
    } else {
        label.SetText(option);
    }
}

}  // namespace

REFLECT(Dropdown, Control) {
    FIELDS(options, value, caption, list, item, onChanged, onOpened, onClosed);
    METHODS(SetValue, Open, Close);
}

void Dropdown::SetValue(int wanted) {
    // With three options a wanted 7 becomes 2; with none the upper bound is max(0, -1), so the
    // value becomes 0.
    wanted = Clamp(wanted, 0, std::max(0, Count(options) - 1));
    const bool changed = std::exchange(value, wanted) != wanted;
    RefreshCaption();
    if (changed) onChanged.Invoke(wanted);
}

void Dropdown::RefreshCaption() {
    // Recorded even when there is no caption, or OnLateFrame would see a difference in every
    // frame.
    captionOption_ = HasIndex(options, value) ? options[value] : "";
    if (caption) ShowOption(*caption, captionOption_);
}

void Dropdown::Open() {
    if (open_ || !list || !item || options.empty() || !IsUsable()) return;
    open_ = Instantiate(list, Owner());
    open_->SetName("Dropdown List");
    open_->SetActive(true);
    const Ref<ScrollView> view = open_->GetComponent<ScrollView>();
    const std::vector<Ref<Control>> entries = AddItems(view ? view->content->Owner() : open_);
    KeepListOnScreen();
    // `options` is not empty here, so there is an entry to select. The clamp covers a `value`
    // written out of range and leaves the field as it is.
    const Ref<Control> current = entries[Clamp(value, 0, Count(entries) - 1)];
    current->Select();
    if (view) view->Reveal(current->Box());
    onOpened.Invoke();
}

std::vector<Ref<Control>> Dropdown::AddItems(Ref<SceneObject> parent) {
    std::vector<Ref<Control>> entries;
    for (int index = 0; index < Count(options); ++index) {
        const Ref<SceneObject> entry = Instantiate(item, parent);
        entry->SetName(Format("Item {0}: {1}", index, options[index]));
        ShowOption(*entry->GetComponentInChildren<Label>(), options[index]);
        // Whichever way a click flips the entry, it has been chosen.
        const Ref<Toggle> toggle = entry->GetComponent<Toggle>();
        // Set before the listener is attached, so marking the current entry does not count as
        // choosing it.
        toggle->isOn = index == value;
        toggle->onChanged.Listen(this, [this, index](bool) {
            // Closing first raises onClosed before onChanged, whose listeners then find the list
            // closed. Choosing the current option again only closes the list.
            Close();
            SetValue(index);
        });
        entries.push_back(toggle);
    }
    return entries;
}

// Flips the list above the control only if it reaches below the screen and there is more room
// above. On a screen 1080 high, a control from y 200 to 240 has 200 below and 840 above, so a list
// reaching down to -100 is flipped.
void Dropdown::KeepListOnScreen() {
    const Ref<Widget> box = Widget::Of(open_);
    const float below = Box()->ScreenRect().y;
    const float above = static_cast<float>(Screen::Height()) - Box()->ScreenRect().Max().y;
    if (box->ScreenRect().y >= 0 || below >= above) return;
    box->anchor = Anchor::top_edge;
    box->pivot = {0.5f, 0};
}

void Dropdown::Close() {
    if (!open_) return;
    // Emptied before the events and the selection change, so a nested Close returns at once and
    // onClosed is raised once.
    const Ref<SceneObject> closing = std::exchange(open_, nullptr);
    closing->SetActive(false);
    Destroy(closing);
    if (IsActiveAndEnabled()) Select();
    onClosed.Invoke();
}

void Dropdown::OnDisable() {
    Control::OnDisable();
    Destroy(std::exchange(open_, nullptr));
}

void Dropdown::OnLateFrame() {
    if (open_) Selection::Capture();
    if (captionOption_ != (HasIndex(options, value) ? options[value] : "")) RefreshCaption();
}

void Dropdown::OnCancel(const PointerEvent& event) {
    if (!open_) return event.PassOn();
    Close();
}

// While the list is open the selection is on its entries.
void Dropdown::OnPointerDown(const PointerEvent& event) {
    if (!open_) Control::OnPointerDown(event);
}

void Dropdown::Operate() {
    PlaySound();
    if (open_) {
        Close();
    } else {
        Open();
    }
}

}  // namespace gloam
