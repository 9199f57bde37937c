// The base's version label, and the notes of that version, which a seasoned player is shown once after an update.
#pragma once

#include "platform/localization/localization.h"
#include "platform/scene/scene.h"

namespace gloam {

class DVUI_Controller;
class Label;

class BaseChangelog : public Component {
public:
    static inline Ref<BaseChangelog> Instance;

    std::string version = "1.0";
    LocalizedString notes;  // Entries that each begin with "- ".
    Ref<Label> title, versionText, contentText1, contentText2, contentText3;
    Ref<SceneObject> ChangelogOBJ;
    // The daily quests that the base would have opened at the start wait until the notes are read.
    bool dailyQuestsWaiting = false;

    void ShowChangelog();
    void Okay();
    void DisplayText();
    // Whether the notes are up, or will come up at the first frame.
    bool Pending() const { return pending_ || IsShown(); }

    void OnCreate() override;
    void OnFirstFrame() override;

private:
    bool IsShown() const;

    bool pending_ = false;
};

}  // namespace gloam
