// Fitting a hero out.
#include "game/actors/character.h"
#include "game/core/game_manager.h"
#include "game/items/item_drop.h"
#include "game/items/so_item_equip.h"
#include "playtest/command.h"

namespace gloam {
namespace {

Shared<SO_Item> ItemNamed(const std::string& word) {
    const size_t colon = word.find(':');
    Shared<SO_Item> item = CopyOf(Content::Load<SO_Item>(word.substr(0, colon)));
    if (!item) Playtest::Fail("there is no item " + word);
    if (const auto gear = item.As<SO_ItemEquip>()) {
        const int quality = colon == std::string::npos ? 0 : ParseInt(word.substr(colon + 1)).value_or(0);
        gear->ChangeQuality(static_cast<Qualities>(quality), true, true);
    }
    return item;
}

}  // namespace

PLAYTEST_COMMAND("give", "ITEM[:QUALITY]...", "adds items to the hero's bag; qualities go from 0 to 4") {
    for (int word = 0; word < args.Size(); ++word)
        GameManager::Instance->Player_Mine()->AddItem(ItemNamed(args.Text(word)));
}

PLAYTEST_COMMAND("drop", "ITEM[:QUALITY] X Y", "lays an item on the floor") {
    const auto drop =
        ItemNamed(args.Text(0))->CreateDrop({args.Number(1), args.Number(2)}, false)->GetComponent<ItemDrop>();
    drop->isPlayerDrop = true;
    drop->Init(0);
}

}  // namespace gloam
