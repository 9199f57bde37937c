// The text in which a chest's cell is stored, and which the save document copies as it is. P is the item's path:
//   P:e:QUALITY:EFFECT:EFFECT:|PROGRESS:EMPTY_SLOTS:REMOVED:FROM_BASE   equipment; a ring's effect is PATH~LEVEL
//   P:u:COUNT   a usable        P:t:   a material, gem or artifact        P:x:   anything else
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class SO_Item;

namespace chest_item_string {

std::string Write(const Shared<SO_Item>& item);
// Empty for an empty text and for a path that names no item. Throws DataError for a damaged text.
Shared<SO_Item> Read(std::string_view stored);

}  // namespace chest_item_string
}  // namespace gloam
