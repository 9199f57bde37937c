// A pickup that lies in the world.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class SO_Item;
class TowerMod;

enum class DropEffect {
    NONE,
    ADD_HP,
    ADD_ST,
    ADD_GOLD,
    ITEM_EQUIP,
    ITEM_USABLE,
    ITEM_TRASH,
    EXPLOSION,
    EVENT,
    ADD_CRYSTALL,
    ADD_XP,
    ADD_TOWER_MOD
};

class ItemDrop : public Component {
public:
    using DropEffect = gloam::DropEffect;

    DropEffect effect = DropEffect::NONE;
    Shared<SO_Item> item;
    int Value = 0;
    int PricePerUnit = 0;
    Shared<TowerMod> mod;

    // TODO(items): throwing, landing and being taken.
    void DefInit(bool /*useRandomVelocity*/) {}
    void Init(float /*strength*/) {}
    void InitRPC(const std::string& /*itemPath*/, int /*value*/, DropEffect /*dropEffect*/) {}
    void UpgradeCoinsState(int newPrice) { Value = newPrice; }
};

}  // namespace gloam
