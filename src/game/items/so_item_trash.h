// A material, a gem for the forge, or an artifact that is worn in an artifact slot.
#pragma once

#include "game/items/so_item.h"

namespace gloam {

class ItemEffect;
class ItemEffectArtifact;

class SO_ItemTrash : public SO_Item {
public:
    bool Artifact = false;
    Qualities Quality = Qualities::UNCOMMON2;
    std::vector<Shared<ItemEffectArtifact>> ArtEffects;
    std::vector<Shared<ItemEffect>> GemEffects;  // what the forge can put into an empty slot
    Shared<AudioClip> sfx_equip;
    Shared<AudioClip> sfx_unequip;

protected:
    SaleTerms Sale() const override;
};

}  // namespace gloam
