// The script of the trader's camp, which furnishes it according to the buildings at the base.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Sprite;
class SpriteRenderer;
class UsableObject;

class LocationManager_Camp : public Component {
public:
    // By camp level: the bonfire at 0 only, the cauldron from 1, the chests from 2 and 3.
    Ref<SceneObject> cauldron_obj, bonfire_obj, charChest_1, charChest_2;
    Ref<UsableObject> campLevel_usableCauldron;
    std::vector<Ref<SceneObject>> TraderObjs;
    // Trader_ifDisabled is shown exactly when TraderObjs are hidden.
    Ref<SceneObject> Trader_ifDisabled, NPC_mentor;

    // The smithy
    Ref<SceneObject> NPC_blacksmith, bl_helpTable_lvl_0, bl_forge_flame, bl_forge_furs, bl_table, bl_table_under,
        bl_table_on;
    Ref<SceneObject> blacksmith_Potions_obj, blacksmith_Enchanter_obj;
    // Used without a null test, so the scene must set all four. The first three change their
    // sprite, while the last has its whole object hidden when no work is under way.
    Ref<SpriteRenderer> blacksmith_forge, blacksmith_forgeBG, blacksmith_anvil, blacksmith_anvil_stuff;
    // The "destr" sprites serve levels 0 and 1, the "normal" ones level 2 and up.
    Shared<Sprite> bl_forge_destr, bl_forge_normal, bl_forgeBG_destr, bl_forgeBG_normal;
    Shared<Sprite> bl_anvil_wood, bl_anvil_wood2, bl_anvil_normal;
    std::vector<Shared<Sprite>> blacksmith_anvil_stuffSprites;

    void CheckTrader(bool enable);
    void ReturnToTheFortress();

    void OnCreate() override;

private:
    void FurnishCamp(int level);
    void FurnishSmithy(int level);
};

}  // namespace gloam
