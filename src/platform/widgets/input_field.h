// A control in which the player types one line of text. Tags in it are shown as they are typed.
#pragma once

#include <string>

#include "platform/widgets/control.h"

namespace gloam {

class Label;

class InputField : public Control {
public:
    enum class Kind { any, integer, decimal, alphanumeric, email, password };

    std::string text;  // writing it raises nothing; SetText does
    Kind kind = Kind::any;
    int characterLimit = 0;  // 0: none
    Ref<Label> label;        // inside a clipping widget, in which it slides to keep the caret in view
    Ref<SceneObject> placeholder;
    Event<std::string> onChanged;
    Event<std::string> onSubmit;   // Enter
    Event<std::string> onEndEdit;  // however the editing ended

    const std::string& Text() const { return text; }
    void SetText(std::string value);

    bool IsEditing() const { return editing_; }
    void BeginEditing();
    void EndEditing();

    void PaintOver(Painter& painter, Rect box) override;
    void OnDisable() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnClick(const PointerEvent& event) override;
    void OnDeselect(const PointerEvent& event) override;

protected:
    void Operate() override;

private:
    void ReadKeys();
    void ReadShortcuts();
    bool Accepts(char32_t character, const std::u32string& before) const;
    void ReplaceMarked(const std::string& typed);
    void MoveCaret(int to, bool marking);
    void MarkAll();
    int CharacterAt(Vec2 screenPoint);
    void KeepCaretInView();

    bool editing_ = false;
    bool justBegun_ = false;
    int caret_ = 0, markStart_ = 0;  // in characters; the marked text lies between them
    float caretMovedAt_ = 0;
};

}  // namespace gloam
