/*
 * Picks the picture for a pad button and the words for a bound key, and keeps both current on
 * screen. A glyph waits for the input service, then takes its sprite from the shared table in the
 * style the service has chosen. A caption instead polls its binding each late frame and rewrites
 * its label when something has changed. Glyphs do not poll: a change of style or device reaches
 * them through Refresh.
 */
#include "game/player/key_icons.h"

#include "game/player/key_binding.h"
#include "platform/input/input_bindings.h"
#include "platform/localization/localization.h"
#include "platform/render/sprite.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace gloam {

REFLECT_ENUM(KeyIconData::KeyID, Arrow_Top, Arrow_Right, Arrow_Down, Arrow_Left, Btn_Y, Btn_B, Btn_A, Btn_X, L1, L2, R1,
             R2, L3, R3, LeftStick, RightStick, Select, Pause);

REFLECT(KeyIconData) {
    FIELDS(ID, icon_XBox, icon_PS4, icon_Switch);
}

REFLECT(KeyIconsContainer, Component) {
    // ShowWhenReady waits for KeyBinding but not for this table. A glyph that looks before
    // Instance is set gets no picture until its next Refresh, hence the early order.
    constexpr int kBeforeAllGlyphs = -101;
    type.Order(kBeforeAllGlyphs);
    FIELDS(DATA);
}

REFLECT(KeyIconObject, Component) {
    FIELDS(ID, autoHide);
}

REFLECT(KeyCaption, Component) {
    FIELDS(action, negative);
}

Shared<Sprite> KeyIconsContainer::GetKeyIcon(KeyIconData::KeyID ID, Ref<KeyIconsContainer> container) {
    return container ? container->GetKeyIconManual(ID) : nullptr;
}

Shared<Sprite> KeyIconsContainer::GetKeyIconManual(KeyIconData::KeyID ID) const {
    using Style = KeyBinding::GamepadType;
    const auto entry = std::ranges::find(DATA, ID, &KeyIconData::ID);
    if (entry == DATA.end()) return {};
    const Style style = KeyBinding::Instance ? KeyBinding::Instance->activeGamepadType : Style::XBox;
    // XBox is also the fallback when there is no input service.
    return style == Style::PS4 ? entry->icon_PS4 : style == Style::Switch ? entry->icon_Switch : entry->icon_XBox;
}

void KeyIconsContainer::FillDataList() {
    DATA.clear();
    // Pictures assigned before are lost; the new entries carry only their IDs.
    for (const KeyIconData::KeyID id : EnumValues<KeyIconData::KeyID>()) DATA.emplace_back().ID = id;
}

void KeyIconObject::OnEnable() {
    Listed::OnEnable();
    Refresh();
}

void KeyIconObject::ManualChange(KeyIconData::KeyID newID) {
    ID = newID;
    Refresh();
}

void KeyIconObject::Refresh() {
    // An inactive object needs no routine, as OnEnable refreshes it when it comes back.
    if (Owner()->ActiveInHierarchy()) Start(ShowWhenReady());
}

Routine KeyIconObject::ShowWhenReady() {
    while (!KeyBinding::Instance) co_await NextFrame();
    const Ref<Image> image = GetComponent<Image>();
    if (autoHide) image->SetEnabled(KeyBinding::UsesGamepad());
    // One that stays shown stands for a pad even while the keyboard drives the game, as the second player's does.
    if (!autoHide || KeyBinding::UsesGamepad()) image->sprite = KeyIconsContainer::GetKeyIcon(ID);
}

std::string KeyCaption::Of(const std::string& action, bool negative) {
    return Of(InputBindings::Get({.action = action, .negative = negative}));
}

std::string KeyCaption::Of(InputControl control) {
    std::string term = "Input/Keys/" + control.Name();
    // Dots in a control's name become underscores in the term: a control named "a.b" is looked up
    // as "Input/Keys/a_b".
    std::ranges::replace(term, '.', '_');
    return Localization::Has(term) ? Localization::Get(term) : control.Caption();
}

// The caption is looked up again only when the binding, the language or the label's text has changed since.
void KeyCaption::OnLateFrame() {
    const Ref<Label> label = GetComponent<Label>();
    const InputControl control = InputBindings::Get({.action = action, .negative = negative});
    const int revision = Localization::Revision();
    if (control == shownControl_ && revision == shownRevision_ && label->term.empty() && label->text == shownText_)
        return;
    label->SetText(Of(control));
    shownControl_ = control;
    shownRevision_ = revision;
    // Read back from the label rather than kept from Of, so the comparison above still holds if
    // the label stores the text in another form.
    shownText_ = label->text;
}

}  // namespace gloam
