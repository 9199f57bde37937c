// A ring. Its quality buys effect points: an effect costs one, and one more for each level above the first.
#pragma once

#include "game/items/so_item_equip.h"

namespace gloam {

class ItemEffectArtifact;

class SO_ItemRing : public SO_ItemEquip {
public:
    Shared<ItemEffectArtifact> DefaultRingEffect;
    std::vector<Shared<ItemEffectArtifact>> AllRandomEffects;   // the pool; entries may be empty
    std::vector<Shared<ItemEffectArtifact>> RingResultEffects;  // private copies

    // The ring's own effect of the same kind, if it has one.
    Shared<ItemEffectArtifact> ItemContainsEffect(const ItemEffectArtifact& effect) const;
    void ChangeQuality(Qualities quality, bool AddEffects, bool addPrice) override;
    void NormalizeEffects() override;
    void AddRandomEffect(int count) override;
    void ResetEffects() override;
    std::vector<Shared<ItemEffect>> CurrentEffects() const override;
    int NormalEffectsCount() const override;
    bool HasDefaultEffects() const override { return static_cast<bool>(DefaultRingEffect); }

protected:
    Shared<ItemEffect> PostfixEffect() const override;
    SaleTerms Sale() const override;
    void OnCopied() override;

private:
    bool RaiseHeldEffect();
    Shared<ItemEffectArtifact> PickFromPool() const;
};

}  // namespace gloam
