// The help box of the base and the shops: one explanation, which stops an offline game while it is open.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Label;

class Help : public Component {
public:
    static inline Ref<Help> Instance;

    Ref<SceneObject> TextBox;
    Ref<Label> text;
    Shared<AudioClip> ClickSound;

    // An empty argument stands for the own hero's help.
    void HelpShow(const std::string& term);
    void HelpShowLocalized(const std::string& translated);
    void HelpClose();

    void OnFirstFrame() override;

private:
    void Open();
};

}  // namespace gloam
