// Small components that each do one thing to their own interface object.
#pragma once

#include "platform/localization/localization.h"
#include "platform/widgets/pointer.h"

namespace gloam {

// Shows the image or label beside it only to those who play with a pad.
class ActiveIfGamepad : public Component {
public:
    bool deactive = false;  // Leaves the graphic alone.

    void OnEnable() override;
    void OnPhysicsStep() override;

private:
    void Apply() const;

    bool show_ = false;
    float nextCheck_ = 0, checkSeconds_ = 0;
};

// Switches off what is not meant for the build that we ship everywhere, the phone's.
class PlatformTool : public Component {
public:
    bool Windows = false, Android = false, iOS = false;

    void OnEnable() override;
};

class ChangeParent : public Component {
public:
    Ref<SceneObject> newParent;
    int newParentIndex = 0;

    void OnFirstFrame() override;
};

// On a text: sizes its parent, the frame, to hold it.
class DynamicTextBehavior : public Component {
public:
    int HorizontalMargin = 0, VerticalMargin = 0;
    bool horizontal = true, vertical = true;

    void OnLateFrame() override;
};

class FontSizeByPlatform : public Component {
public:
    static constexpr int kAsAuthored = -1;

    int fontSizePC = kAsAuthored, fontSizeMobile = kAsAuthored;

    void OnEnable() override;
};

// Tells the mouse's buttons apart.
class RightClick : public Component, public PointerListener {
public:
    Event<> leftClick, middleClick, rightClick;

    void OnClick(const PointerEvent& event) override;
};

// Appends a growing row of marks to the label beside it, over and over.
class AddTextCoroutine : public Component {
public:
    std::string addingText = ".";
    int loopLength = 3;
    float timeDelay = 0.3f;  // Real seconds.

    void OnFirstFrame() override { Start(Append()); }

private:
    Routine Append();
};

// Fills one slot of the label beside it with a translated term.
class LocalizedParams : public Component {
public:
    std::string _id;
    LocalizedString _translatedValue;

    void OnEnable() override;
};

// A label that carries its own English and Russian texts.
class SimpleTextLanguage : public Component {
public:
    std::string txt_RU, txt_EN;

    void OnEnable() override;
};

}  // namespace gloam
