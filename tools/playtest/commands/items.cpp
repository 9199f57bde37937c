// Fitting a hero out.
#include "game/actors/character.h"
#include "game/core/game_manager.h"
#include "game/items/item_drop.h"
#include "game/items/so_item_equip.h"
#include "playtest/command.h"

namespace gloam {
namespace {

// Works on a copy, so that changing the quality does not touch the loaded item that others share.
// Without a colon, substr takes the whole word as the name.
Shared<SO_Item> ItemNamed(const std::string& word) {
    const size_t colon = word.find(':');
    Shared<SO_Item> item = CopyOf(Content::Load<SO_Item>(word.substr(0, colon)));
    if (!item) Playtest::Fail("there is no item " + word);
    if (const auto gear = item.As<SO_ItemEquip>()) {
        // A quality that is missing or is no number counts as 0. Items that are not gear ignore
        // what follows the colon.
        const int quality = colon == std::string::npos ? 0 : ParseInt(word.substr(colon + 1)).value_or(0);
        gear->ChangeQuality(static_cast<Qualities>(quality), true, true);
    }
    return item;
}

}  // namespace

PLAYTEST_COMMAND("give", "[HERO] ITEM[:QUALITY]...",
                 "adds items to the bag of the first hero, or of the one named; qualities go from 0 to 4") {
    const Ref<SceneObject> object = args.FindObject(0);
    // The first word is a hero only if it finds an object with a Character; otherwise it is
    // already an item, and the list starts at word 0.
    const Ref<Character> named = object ? object->GetComponent<Character>() : nullptr;
    const Ref<Character> hero = named ? named : GameManager::Instance->Player_Mine();
    for (int word = named ? 1 : 0; word < args.Size(); ++word) hero->AddItem(ItemNamed(args.Text(word)));
}

PLAYTEST_COMMAND("drop", "ITEM[:QUALITY] X Y", "lays an item on the floor") {
    const auto drop =
        ItemNamed(args.Text(0))->CreateDrop({args.Number(1), args.Number(2)}, false)->GetComponent<ItemDrop>();
    // Set before Init, so that Init already finds the mark.
    drop->isPlayerDrop = true;
    drop->Init(0);
}

}  // namespace gloam
