// A gate into a side scene, which saves the floor for the heroes' return, or the gate that leads back.
#pragma once

#include "game/world_objects/iuo.h"

namespace gloam {

class SerializedVariable;

class UO_Move_to_Location : public IUO {
public:
    std::string targetSceneID;
    std::vector<std::string> altRandomScenes;  // if there are any, one of them is the target
    bool _returnToDungeon = false;
    Shared<SerializedVariable> conditionPrefs;  // the gate exists only while this holds
    Shared<SerializedVariable> afterFirstUsePrefs;
    bool removeAfterUse = false;

    void Initialize() override;
    void OnUse() override;
    // Turns a copy made from the gate's template into the way back, which a scene placed from the same template.
    void LeadsBack(bool back);

private:
    void LeadOut();
    static void LeadBack();
};

}  // namespace gloam
