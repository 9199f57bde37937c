// Writes and removes the snapshots of a run. It sits beside the scene manager.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class DungeonSaving : public Component {
public:
    // TODO(saving): the snapshots.
    void SaveFloor(bool /*fullSaving*/, int /*playerPosID*/) {}
    void SaveStaticLocation() {}
    std::string GetCharacterData(std::string& /*inventoryData*/, int /*playerID*/) { return {}; }
    static void RemoveSaves() {}
    static void RemoveStaticSaves() {}
    static void RewriteFromFileToPrefs() {}
};

}  // namespace gloam
