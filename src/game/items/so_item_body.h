// Body armour: protection, at the price of speed.
#pragma once

#include "game/items/so_item_armor.h"

namespace gloam {

class SO_ItemBody : public SO_ItemPlating {
public:
    Shared<Sprite> EquipUpperR;
    Shared<Sprite> EquipUpperL;
    float Speed = 0;  // percent
};

}  // namespace gloam
