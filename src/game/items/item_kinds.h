// Every class of item at once, for the source files that tell them apart.
#pragma once

#include "game/items/so_item_body.h"
#include "game/items/so_item_head.h"
#include "game/items/so_item_ring.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_trash.h"
#include "game/items/so_item_usable.h"
#include "game/items/so_item_weapon.h"
