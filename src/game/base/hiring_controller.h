// The panel on which a creature is offered: a mercenary in the dungeon, or a pet in the shop.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AIBehaviorDatabase;
class AIController;
class Creature;
class Image;
class ItemEffectContainer;
class Label;

class HiringController : public Component {
public:
    bool PetsShopScreen = false;  // Sells for gems only, and leaves the pad to the shop.
    Ref<Image> icon;
    Ref<Label> txt_Title, txt_Lvl, txt_hp, txt_mp, txt_dmg, txt_def, txt_spdMove, txt_spdFight;
    Ref<Label> txt_PriceGold, txt_PriceGems;  // Each below its button.
    Ref<SceneObject> EffectsContainer;
    Ref<ItemEffectContainer> EffectGO;
    Ref<AIBehaviorDatabase> AiBehDatabase;

    void ShowPetStats(Ref<Creature> creature);
    void UpdateEffects(Ref<AIController> ai);

    void OnFrame() override;
};

}  // namespace gloam
