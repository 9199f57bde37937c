// Tooltips: an element says what its tip is, and the scene's one TipsManager shows at most one of them at a time.
#pragma once

#include "game/base/replace_text.h"
#include "platform/widgets/pointer.h"

namespace gloam {

class Image;
class Label;

class TipOnSelect : public Component, public PointerListener {
public:
    bool Active = true;
    LocalizedString textLocalized;
    std::string locID;  // without a text, the tip is the term "Tips/OnSelect/" + locID
    std::vector<ReplaceText> replaceTexts;
    Ref<SceneObject> customPosition;
    Vec2 customOffset;
    bool left = false;  // the box extends to the left
    bool useBG = true;
    bool canBeShowedByClick = true;
    Vec2 customSize;  // a coordinate of 0 fits the text

    std::string GetText() const;

    void OnSelect(const PointerEvent& event) override;
    void OnDeselect(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnClick(const PointerEvent& event) override;
    void OnDisable() override { Hide(); }

private:
    bool IsShown() const;
    void Show();
    void Hide() const;
    static void PutAwayAny();
};

class TipsManager : public Component {
public:
    static inline Ref<TipsManager> Instance;

    Ref<Image> tipBG;
    Ref<Label> tip;
    Ref<TipOnSelect> currentSelected;

    // The position is in screen pixels; the box hangs from it, as far as it stays on the screen.
    void OnObjectSelected(Vec2 position, Ref<TipOnSelect> tipObject, const std::string& text, bool left, bool showBG,
                          Vec2 customSize);
    void Disable();

    void OnCreate() override;
};

}  // namespace gloam
