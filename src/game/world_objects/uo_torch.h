// A holder from which a hero can take the burning torch, or into which he can put one.
#pragma once

#include "game/world_objects/iuo.h"

namespace gloam {

class Character;
class Creature;
class ItemDrop;
class SO_Item;

class UO_Torch : public IUO {
public:
    Ref<SceneObject> activeTorch;  // the flame
    Ref<SceneObject> torchDrop;    // the hidden pickup; the holder forgets it when it is handed out
    Shared<SO_Item> torchItem;
    float activateChance = 0.5f;
    bool active = false;
    bool manualLoaded = false;  // `active` was restored, and is not rolled

    void Initialize(bool lit);
    // Puts the torch out on a peer that does not perform the use.
    void OnUseDisable();

    void Initialize() override;
    bool Condition(Ref<Creature> t) override;
    void DisableIUO() override;
    void OnUse() override;

private:
    bool CarriesTorch(Ref<Creature> creature) const;
    // Empty when the holder names no item.
    Ref<ItemDrop> HiddenPickup();
    void HandOut();
    void TakeIn(Character& hero);
};

}  // namespace gloam
