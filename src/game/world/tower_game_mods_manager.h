// The modifiers of a tower run, as the pause and result screens list them. It sits beside the scene manager.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Label;
class LocationPreview;
class TowerMod;

class TowerGame_ModsManager : public Component {
public:
    std::vector<Shared<TowerMod>> modifiersList;  // All of them, and from the first frame those of this run.
    Ref<Label> pauseText, deathText;
    Ref<SceneObject> pauseModsRoot, deathModsRoot;
    Ref<LocationPreview> modPrefab;

    void RefreshList();
    // Without modifiers the parent of `root` is hidden.
    void UpdateUI(Ref<SceneObject> root, Ref<Label> text);
    void UpdateUI_Pause() { UpdateUI(pauseModsRoot, pauseText); }
    void ClearDeathScreen();
    // In percent of the score.
    int GetModifiersBonus() const;

    void OnFirstFrame() override;
};

}  // namespace gloam
