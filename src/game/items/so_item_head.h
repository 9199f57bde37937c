// A helmet: armour, at the price of how far its wearer sees.
#pragma once

#include "game/items/so_item_armor.h"

namespace gloam {

class SO_ItemHead : public SO_ItemPlating {
public:
    float FOW_main = 0;  // view radius
    float FOW_mod = 0;   // the wider one
};

}  // namespace gloam
