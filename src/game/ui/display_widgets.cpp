/*
 * Holds small components that share no state and act on their own object or its parent, some once
 * when enabled or on the first frame, others repeatedly. Those that depend on the input method or
 * the language read the setting in OnEnable, so a change shows when the object is next enabled.
 */
#include "game/ui/display_widgets.h"

#include "game/core/file_based_prefs.h"
#include "game/core/screen_states.h"
#include "platform/localization/text_parameters.h"
#include "platform/widgets/label.h"

namespace gloam {

REFLECT(ActiveIfGamepad, Component) {
    FIELDS(deactive);
}
REFLECT(PlatformTool, Component) {
    FIELDS(Windows, Android, iOS);
}
REFLECT(ChangeParent, Component) {
    FIELDS(newParent, newParentIndex);
}
REFLECT(DynamicTextBehavior, Component) {
    FIELDS(HorizontalMargin, VerticalMargin, horizontal, vertical);
}
REFLECT(FontSizeByPlatform, Component) {
    FIELDS(fontSizePC, fontSizeMobile);
}
REFLECT(RightClick, Component) {
    FIELDS(leftClick, middleClick, rightClick);
}
REFLECT(AddTextCoroutine, Component) {
    FIELDS(addingText, loopLength, timeDelay);
}
REFLECT(LocalizedParams, Component) {
    FIELDS(_id, _translatedValue);
}
REFLECT(SimpleTextLanguage, Component) {
    FIELDS(txt_RU, txt_EN);
}

void ActiveIfGamepad::OnEnable() {
    static RandomSource random;  // Spreads the checks of many glyphs over time.
    show_ = FileBasedPrefs::GetInt("input") == static_cast<int>(InputTypes::GAMEPAD);
    checkSeconds_ = random.Range(0.5f, 1.5f);
    Apply();
}

void ActiveIfGamepad::OnPhysicsStep() {
    if (Time::Now() <= nextCheck_) return;
    nextCheck_ = Time::Now() + checkSeconds_;
    // Repeats the stored choice, which undoes a change made to the graphic by other code within
    // about 1.5 seconds.
    Apply();
}

void ActiveIfGamepad::Apply() const {
    if (!deactive) GetComponent<Graphic>()->SetEnabled(show_);
}

void PlatformTool::OnEnable() {
    if (!Android) Owner()->SetActive(false);
}

void ChangeParent::OnFirstFrame() {
    Owner()->SetParent(newParent);
    // The index counts among the new parent's children, so the move has to come first.
    Owner()->SetSiblingIndex(newParentIndex);
}

void DynamicTextBehavior::OnLateFrame() {
    const Vec2 size = Widget::Of(Owner())->LaidOutSize();
    const Ref<Widget> frame = Widget::Of(Owner()->Parent());
    // The margin is added on both sides: a text 120 wide with a margin of 10 gives a frame of 140.
    if (horizontal) frame->width = size.x + static_cast<float>(2 * HorizontalMargin);
    if (vertical) frame->height = size.y + static_cast<float>(2 * VerticalMargin);
}

void FontSizeByPlatform::OnEnable() {
    if (fontSizeMobile != kAsAuthored) GetComponent<Label>()->fontSize = static_cast<float>(fontSizeMobile);
}

void RightClick::OnClick(const PointerEvent& event) {
    switch (event.button) {
        case PointerButton::left: return leftClick.Invoke();
        case PointerButton::right: return rightClick.Invoke();
        case PointerButton::middle: return middleClick.Invoke();
    }
}

// Runs without end and starts each round from the text the label had at the beginning, overwriting
// changes made since. The inclusive bound means a loopLength of 3 shows one to four marks. A
// negative length is raised to 0, so each round still waits at least once and does not spin.
Routine AddTextCoroutine::Append() {
    const Ref<Label> label = GetComponent<Label>();
    const std::string start = label->Text();
    while (true) {
        std::string shown = start;
        for (int added = 0; added <= std::max(loopLength, 0); ++added) {
            shown += addingText;
            label->SetText(shown);
            co_await RealSeconds(timeDelay);
        }
    }
}

void LocalizedParams::OnEnable() {
    GetComponent<TextParameters>()->Set(_id, _translatedValue.term, true);
}

void SimpleTextLanguage::OnEnable() {
    const Ref<Label> label = GetComponent<Label>();
    // An empty Russian text is taken from the label before the label is overwritten.
    if (txt_RU.empty()) txt_RU = label->Text();
    // Language 0 is English; every other value shows the Russian text.
    label->SetText(FileBasedPrefs::GetInt("lang") == 0 ? txt_EN : txt_RU);
}

}  // namespace gloam
