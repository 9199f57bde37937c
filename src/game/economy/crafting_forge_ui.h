// The forge screen.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class ItemEffect;
class Image;
class SO_Item;
class Sprite;

class CraftingForgeUI : public Component {
public:
    static inline Ref<CraftingForgeUI> Instance;

    Ref<SceneObject> UI;
    Ref<Image> img_resultPreview;
    Shared<Sprite> unknownEffectIcon_Armor, unknownEffectIcon_Weapon, unknownEffectIcon_Potion;
    Shared<Sprite> unknownEffectIcon_Artifact;

    bool IsShowing() const { return UI && UI->ActiveInHierarchy(); }

    // TODO(economy): the screen.
    void ReturnItem(Shared<SO_Item> /*item*/, bool /*wasEquiped*/) {}
    bool HasAnyItem() const { return false; }
    bool CanCraft(Shared<SO_Item> /*item*/) const { return true; }
    bool EffectState_Get(Shared<ItemEffect> /*effect*/) const { return false; }
    void TryRemoveEffect(Shared<ItemEffect> /*effect*/) {}
    void Show(int /*playerID*/) {}

    void OnCreate() override { Instance = this; }
};

}  // namespace gloam
