#include "game/ui/tip_on_select.h"

#include "game/core/texts.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(TipOnSelect, Component) {
    FIELDS(Active, textLocalized, locID, replaceTexts, customPosition, customOffset, left, useBG, canBeShowedByClick,
           customSize);
}
REFLECT(TipsManager, Component) {
    FIELDS(tipBG, tip);
}

std::string TipOnSelect::GetText() const {
    std::string tip = textLocalized.Text();
    if (text::Trim(tip).empty()) return Localize("Tips/OnSelect/" + locID);
    for (const ReplaceText& rule : replaceTexts) tip = rule.Replace(tip);
    return tip;
}

bool TipOnSelect::IsShown() const {
    return TipsManager::Instance && TipsManager::Instance->currentSelected == this;
}

void TipOnSelect::Show() {
    if (!Active || !IsActiveAndEnabled() || !TipsManager::Instance) return;
    const Ref<Widget> element = Widget::Of(Owner());
    const Rect box = element->ScreenRect();
    const Vec2 origin = customPosition ? customPosition->Position2D() : box.Center();
    const Vec2 nudge{box.width / (left ? 5 : -5), -box.height / 3};
    const Vec2 point = origin + customOffset * Canvas::ScaleAt(*element->Owner()) + nudge;
    TipsManager::Instance->OnObjectSelected(point, this, GetText(), left, useBG, customSize);
}

void TipOnSelect::Hide() const {
    if (IsShown()) TipsManager::Instance->Disable();
}

void TipOnSelect::OnSelect(const PointerEvent&) {
    if (Selection::IsMarked()) Show();
}

// Whichever tip is up goes when the selection or the mouse leaves any element that has one.
void TipOnSelect::PutAwayAny() {
    if (TipsManager::Instance) TipsManager::Instance->Disable();
}

void TipOnSelect::OnDeselect(const PointerEvent&) {
    PutAwayAny();
}

// A finger enters as it presses, and its tip comes with the click.
void TipOnSelect::OnPointerEnter(const PointerEvent& event) {
    if (event.pointer == PointerEvent::kMouse) Show();
}

// A finger leaves as it lifts, just after the click that may have brought its tip.
void TipOnSelect::OnPointerExit(const PointerEvent& event) {
    if (event.pointer == PointerEvent::kMouse) PutAwayAny();
}

// A click shows this element's tip, or puts away whichever tip is up.
void TipOnSelect::OnClick(const PointerEvent& event) {
    event.PassOn();
    if (!Active || !TipsManager::Instance) return;
    canBeShowedByClick && !IsShown() ? Show() : TipsManager::Instance->Disable();
}

void TipsManager::OnCreate() {
    Instance = this;
    Disable();
}

void TipsManager::OnObjectSelected(Vec2 position, Ref<TipOnSelect> tipObject, const std::string& text, bool left,
                                   bool showBG, Vec2 customSize) {
    currentSelected = tipObject;
    tipBG->SetEnabled(showBG);
    tip->SetText(text);
    tip->align = left ? Label::Justify::right : Label::Justify::left;
    tip->Box()->SetSize(
        {customSize.x > 0 ? customSize.x : Widget::kFit, customSize.y > 0 ? customSize.y : Widget::kFit});
    tipBG->Owner()->SetActive(true);

    const Ref<Widget> box = tipBG->Box();
    const Vec2 room = box->RootCanvas()->Size();
    const Vec2 size = box->Size();
    const Vec2 point = position / box->RootCanvas()->ScaleFactor();
    box->offset = {Clamp(point.x - (left ? size.x : 0), 0, room.x - size.x),
                   Clamp(point.y - size.y, 0, room.y - size.y)};
}

void TipsManager::Disable() {
    currentSelected = {};
    if (tipBG) tipBG->Owner()->SetActive(false);
}

}  // namespace gloam
