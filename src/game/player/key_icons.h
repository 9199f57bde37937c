// How the interface names controls: pad glyphs in the chosen style, and the captions of bound keys.
#pragma once

#include "game/player/key_icon_data.h"
#include "platform/input/controls.h"
#include "platform/render/listed.h"

namespace gloam {

// The table of glyphs; it sits beside the input service.
class KeyIconsContainer : public Component {
public:
    static inline Ref<KeyIconsContainer> Instance;

    std::vector<KeyIconData> DATA;

    // Empty without a table or an entry.
    static Shared<Sprite> GetKeyIcon(KeyIconData::KeyID ID, Ref<KeyIconsContainer> container = Instance);
    Shared<Sprite> GetKeyIconManual(KeyIconData::KeyID ID) const;
    // Starts the table afresh, with one empty entry for each button.
    void FillDataList();

    void OnCreate() override { Instance = this; }
};

// Beside an image: shows one button of the pad.
class KeyIconObject : public Listed<KeyIconObject> {
public:
    KeyIconData::KeyID ID = KeyIconData::KeyID::Btn_A;
    bool autoHide = true;  // Shows nothing while no pad drives the game.

    void ManualChange(KeyIconData::KeyID newID);
    void Refresh();

    void OnEnable() override;

private:
    Routine ShowWhenReady();
};

// Beside a label: shows the key or mouse button that is bound to an action.
class KeyCaption : public Component {
public:
    std::string action;
    bool negative = false;  // The left or down half of an axis.

    static std::string Of(const std::string& action, bool negative = false);
    // What is printed on a key or button, in the player's language where it has words of its own ("LMB", "Space").
    static std::string Of(InputControl control);

    void OnLateFrame() override;

private:
    InputControl shownControl_;
    int shownRevision_ = 0;
    std::string shownText_;
};

}  // namespace gloam
