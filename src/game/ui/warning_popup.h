// The dialog that asks before an action: a message, a cancel and a confirm button. Its second child is the panel.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Button;
class Label;

class WarningPopup : public Component {
public:
    using Action = std::function<void()>;

    Ref<Label> _txt_message;
    Ref<Button> _btn_cancel, _btn_confirm;
    Shared<AudioClip> _sfx_warningShow, _sfx_warningHide;

    // The texts are already translated; without a cancel text there is only the one answer. A question is answered
    // once, however often its buttons are pressed.
    void ShowWarning(const std::string& text, const std::string& btnCancel, const std::string& btnConfirm,
                     Action onCancel, Action onConfirm, bool hideOnConfirm = true, bool reverseBtnsColor = false);
    void Btn_Confirm();
    void Btn_Cancel();
    // Closes without an answer.
    void Hide();

    void OnFrame() override;

private:
    struct Question {
        Action onCancel, onConfirm;
        bool hideOnConfirm = true;
    };

    Ref<SceneObject> Panel() const { return Owner()->Child(1); }
    Routine Arm(Question question);
    void SetColorsReversed(bool reversed);

    Question question_;
    RoutineHandle arming_;
    float ignorePressesUntil_ = 0;
    bool closing_ = false;
    bool colorsReversed_ = false;
    Ref<SceneObject> selectedBefore_;
};

}  // namespace gloam
