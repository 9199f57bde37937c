/*
 * Edits `text` through a caret and a mark, both counted in characters rather than bytes. OnFrame
 * reads the keys while editing; typing, deleting and pasting all go through ReplaceMarked, which
 * filters, limits and raises onChanged. OnLateFrame then copies the text to the label and slides
 * it, and PaintOver draws the mark and the caret from the label's character edges. BeginEditing
 * and EndEditing switch the input's text entry on and off, so they must stay paired.
 */
#include "platform/widgets/input_field.h"

#include "platform/common/text.h"
#include "platform/input/input_player.h"
#include "platform/widgets/anchors.h"
#include "platform/widgets/label.h"
#include "platform/widgets/painter.h"
#include "platform/widgets/selection.h"
#include "platform/widgets/text/rich_text.h"

namespace gloam {
namespace {

constexpr char32_t kHiddenCharacter = U'•';
constexpr char32_t kDelete = 0x7F;
// Limits typing and pasting when `characterLimit` is 0; SetText does not apply it.
constexpr int kLongestText = 4096;
constexpr float kCaretWidth = 2;
constexpr float kBlinkSeconds = 0.53f;
constexpr float kCaretEms = 1.1f;
constexpr Color kMarkColor{1, 0.76f, 0.3f, 0.3f};

bool IsDigit(char32_t character) {
    return character >= U'0' && character <= U'9';
}

bool IsLatinOrDigit(char32_t character) {
    return IsDigit(character) || (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z');
}

bool EitherHeld(Key left, Key right) {
    return Input::IsHeld(left) || Input::IsHeld(right);
}

bool PadEndsEditing() {
    return std::ranges::any_of(Input::Pads(), [](PadId pad) {
        return Input::WentUp(pad, PadControl::b) || Input::WentDown(pad, PadControl::start);
    });
}

}  // namespace

REFLECT_ENUM(InputField::Kind, any, integer, decimal, alphanumeric, email, password);

REFLECT(InputField, Control) {
    FIELDS(text, kind, characterLimit, label, placeholder, onChanged, onSubmit, onEndEdit);
    METHODS(SetText, BeginEditing, EndEditing);
}

void InputField::SetText(std::string value) {
    if (characterLimit > 0) value = text::Substring(value, 0, characterLimit);
    if (value == text) return;
    text = std::move(value);
    // Must follow the assignment, since MoveCaret clamps to the length of the current text.
    MoveCaret(text::Length(text), false);
    onChanged.Invoke(text);
}

void InputField::BeginEditing() {
    if (editing_ || !IsUsable()) return;
    // Comes before text entry is switched on: if another field loses the selection by it, that
    // field's EndEditing switches text entry off first.
    Select();
    // `justBegun_` makes OnFrame skip one round, so the key press that began the editing is not
    // also read as the one that ends it.
    editing_ = justBegun_ = true;
    MoveCaret(text::Length(text), false);
    Input::SetTextEntry(true);
}

void InputField::EndEditing() {
    // Several paths may end the same editing, such as Enter and then a deselection; the exchange
    // lets only the first raise onEndEdit.
    if (!std::exchange(editing_, false)) return;
    Input::SetTextEntry(false);
    onEndEdit.Invoke(text);
}

void InputField::Operate() {
    if (editing_) return EndEditing();
    BeginEditing();
}

void InputField::OnDisable() {
    Control::OnDisable();
    // Text entry is left alone if this field was not editing, as another one may be using it.
    if (std::exchange(editing_, false)) Input::SetTextEntry(false);
}

void InputField::OnFrame() {
    if (!editing_ || std::exchange(justBegun_, false)) return;
    ReadKeys();
    const bool submitted = Input::WentDown(Key::enter) || Input::WentDown(Key::keypadEnter);
    const bool left = Input::WentDown(Key::tab);
    const bool clickedAway = Input::WentDown(MouseButton::left) && !IsHovered();
    if (submitted || left || clickedAway || Input::WentDown(Key::escape) || PadEndsEditing() || !IsUsable()) {
        EndEditing();
    }
    // Comes after EndEditing, so onEndEdit is raised before onSubmit and its listeners find the
    // editing over.
    if (submitted) onSubmit.Invoke(text);
    // Tab leads to the neighbour below, and editing goes on there only if that is an input field
    // too.
    if (const Ref<InputField> next = left ? Neighbour({0, -1}).As<InputField>() : nullptr) next->BeginEditing();
}

void InputField::ReadKeys() {
    const int length = text::Length(text);
    // `text` may have been written directly since the last frame and be shorter than the caret's
    // old place.
    caret_ = std::min(caret_, length);
    markStart_ = std::min(markStart_, length);
    const bool marking = EitherHeld(Key::leftShift, Key::rightShift);
    if (Input::WasTyped(Key::left)) MoveCaret(caret_ - 1, marking);
    if (Input::WasTyped(Key::right)) MoveCaret(caret_ + 1, marking);
    if (Input::WasTyped(Key::home)) MoveCaret(0, marking);
    if (Input::WasTyped(Key::end)) MoveCaret(length, marking);
    for (const auto& [key, reach] : {std::pair(Key::backspace, -1), std::pair(Key::del, 1)}) {
        if (!Input::WasTyped(key)) continue;
        // With nothing marked, the character next to the caret is marked and then removed: in
        // "abc" with the caret at 2, backspace marks "b" and leaves "ac". At either end of the
        // text the clamp leaves nothing marked, so nothing is removed.
        if (caret_ == markStart_) MoveCaret(caret_ + reach, true);
        ReplaceMarked("");
    }
    if (EitherHeld(Key::leftCtrl, Key::rightCtrl)) ReadShortcuts();
    if (!Input::TypedText().empty()) ReplaceMarked(Input::TypedText());
}

void InputField::ReadShortcuts() {
    if (Input::WasTyped(Key::a)) MarkAll();
    const bool copies = Input::WasTyped(Key::c) || Input::WasTyped(Key::x);
    if (copies && kind != Kind::password && caret_ != markStart_) {
        // Must come before the cut below, which removes the marked text.
        Input::SetClipboard(text::Substring(text, std::min(caret_, markStart_), std::abs(caret_ - markStart_)));
    }
    if (Input::WasTyped(Key::x)) ReplaceMarked("");
    if (Input::WasTyped(Key::v)) ReplaceMarked(Input::Clipboard());
}

// Judges a character by those already in front of it, so a minus is taken only at the very start.
// Each kind refuses line breaks, which keeps pasted text on one line.
bool InputField::Accepts(char32_t character, const std::u32string& before) const {
    const bool numeric = IsDigit(character) || (character == U'-' && before.empty());
    switch (kind) {
        case Kind::integer: return numeric;
        case Kind::decimal: return numeric || (character == U'.' && !Contains(before, U'.'));
        case Kind::alphanumeric: return IsLatinOrDigit(character);
        case Kind::email: return character > U' ' && character < kDelete;
        default: return character >= U' ' && character != kDelete && character != kWordJoiner;
    }
}

void InputField::ReplaceMarked(const std::string& typed) {
    std::u32string before = text::Decode(text::Substring(text, 0, std::min(caret_, markStart_)));
    const std::u32string after = text::Decode(text::Substring(text, std::max(caret_, markStart_)));
    // With a limit of 5 and "bc" marked in "abcd", "d" stays behind the caret and room is 4.
    // Typing "xyzw" after "a" then takes "xyz" and gives "axyzd". A refused character is skipped
    // and the rest still go in.
    const int room = (characterLimit > 0 ? characterLimit : kLongestText) - Count(after);
    for (const char32_t character : text::Decode(typed)) {
        if (Count(before) < room && Accepts(character, before)) before += character;
    }
    const std::string old = std::exchange(text, text::Encode(before + after));
    MoveCaret(Count(before), false);
    if (text != old) onChanged.Invoke(text);
}

// Without `marking` the mark collapses onto the caret; with it the mark's start stays put. Either
// way the blinking starts afresh.
void InputField::MoveCaret(int to, bool marking) {
    caret_ = Clamp(to, 0, text::Length(text));
    if (!marking) markStart_ = caret_;
    caretMovedAt_ = Time::RealNow();
}

void InputField::MarkAll() {
    MoveCaret(0, false);
    MoveCaret(text::Length(text), true);
}

int InputField::CharacterAt(Vec2 screenPoint) {
    if (!label) return 0;
    const float x = label->Box()->FromScreen(screenPoint).x - LaidOutRect(*label->Box()).x;
    const std::vector<float> edges = label->CharacterEdges();
    // The index of the nearest edge is the caret's place: with edges at 0, 10 and 22, a press at
    // 17 gives 2.
    return static_cast<int>(std::ranges::min_element(edges, {}, [x](float edge) { return std::abs(edge - x); }) -
                            edges.begin());
}

void InputField::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    // The base class decides whether the press counts; if it does not, no editing begins.
    if (!IsPressed()) return;
    BeginEditing();
    // Must follow BeginEditing, which puts the caret at the end of the text.
    MoveCaret(CharacterAt(event.position), false);
    if (event.clickCount > 1) MarkAll();
}

void InputField::OnDrag(const PointerEvent& event) {
    if (!editing_) return event.PassOn();
    MoveCaret(CharacterAt(event.position), true);
}

// The press has begun the editing already.
void InputField::OnClick(const PointerEvent&) {}

void InputField::OnDeselect(const PointerEvent&) {
    EndEditing();
}

void InputField::OnLateFrame() {
    if (editing_) Selection::Capture();
    if (placeholder && placeholder->ActiveSelf() != text.empty()) placeholder->SetActive(text.empty());
    if (!label) return;
    label->rich = false;
    // A hidden text has one mark per character, so the label's edges still match the caret's
    // index. KeepCaretInView needs those edges and therefore runs afterwards.
    label->SetText(kind == Kind::password ? text::Encode(std::u32string(text::Length(text), kHiddenCharacter)) : text);
    KeepCaretInView();
}

void InputField::KeepCaretInView() {
    float& slide = label->Box()->offset.x;
    if (!editing_) {
        slide = 0;
        return;
    }
    const std::vector<float> edges = label->CharacterEdges();
    const float room = Widget::Of(label->Owner()->Parent())->LaidOutSize().x - 2 * kCaretWidth;
    const float caret = edges[std::min(caret_, Count(edges) - 1)];
    // The inner clamp keeps the caret in view, the outer one leaves no gap after the text. With
    // room 100, a text 250 wide and the caret at 180, a slide of 0 becomes -80, within -150 to 0.
    // A text that fits always gets 0.
    slide = Clamp(Clamp(slide, -caret, room - caret), std::min(0.f, room - edges.back()), 0);
}

void InputField::PaintOver(Painter& painter, Rect box) {
    Control::PaintOver(painter, box);
    if (!editing_ || !label) return;
    const Painter::Scope scope(painter);
    const Widget& viewport = *Widget::Of(label->Owner()->Parent());
    painter.MoveTo(viewport.Owner()->World(), box);
    // Clips in the viewport's space before moving on to the label's, so the mark and the caret are
    // cut off where the sliding text is.
    painter.Clip(LaidOutRect(viewport));
    const Rect line = LaidOutRect(*label->Box());
    painter.MoveTo(label->Owner()->World(), line);

    const std::vector<float> edges = label->CharacterEdges();
    const auto at = [&](int character) { return line.x + edges[std::min(character, Count(edges) - 1)]; };
    const float height = label->fontSize * kCaretEms;
    const float bottom = line.Center().y - height / 2;
    const auto [from, to] = std::minmax(caret_, markStart_);
    painter.Target().DrawRect({}, {at(from), bottom, at(to) - at(from), height}, painter.Tinted(kMarkColor));
    // Shown for the first half of each period of 1.06 seconds. As MoveCaret resets the time, the
    // caret is visible right after it moves.
    if (Repeat(Time::RealNow() - caretMovedAt_, 2 * kBlinkSeconds) < kBlinkSeconds) {
        painter.Target().DrawRect({}, {at(caret_), bottom, kCaretWidth, height}, painter.Tinted(label->color));
    }
}

}  // namespace gloam
