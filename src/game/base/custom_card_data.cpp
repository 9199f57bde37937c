/*
 * Applies a card that picks the hero's class during a run. It binds the inventory screen to the
 * player's hero, makes sure the chosen class has its home and stores the class. For any class but
 * the warrior it then swaps the hero in the scene for a new one.
 */
#include "game/base/custom_card_data.h"

#include "game/actors/character.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "game/items/inventory_manager.h"
#include "platform/render/sprite.h"

namespace gloam {

REFLECT(CustomCardData, Asset) {
    FIELDS(customTitle, customDescription, customIcon, customBgColor);
}
REFLECT(CustomCardDataSelectClass, CustomCardData) {
    FIELDS(characterIndex);
}

namespace {

// By class.
constexpr std::array kHomes{"bld_war", "bld_arch", "bld_wzrd"};

// The new hero inherits the bag, with the worn gear in it, and the progress.
void ReplaceHero(Character& old, InventoryManager& screen, CharacterClasses heroClass) {
    using enum EquipmentSlots;
    // Must run before the inventory is handed over, so that the gear is already in the bag.
    for (const EquipmentSlots slot : {Weapon, Shield, Body, Head}) screen.UnequipItem(slot);

    const Ref<SceneObject> source = GenerationManager::Instance->GEN->characters.at(static_cast<int>(heroClass));
    const Ref<Character> hero = Instantiate(source, old.Position(), old.Owner()->Angle())->GetComponent<Character>();
    hero->inventory = old.inventory;
    // The level is set before UpdateXPmax runs, and the current experience is copied after it.
    hero->lvl = old.lvl;
    hero->UpdateXPmax();
    hero->xp_cur = old.xp_cur;
    // Last, since position, bag and progress are read from the old hero until here.
    Destroy(old.Owner());
}

}  // namespace

void CustomCardDataSelectClass::OnActivate() {
    GameManager& manager = *GameManager::Instance;
    const Ref<Character> hero = manager.Player_Mine();
    // Comes before ReplaceHero, which takes the gear off through this screen.
    manager.Inventory->SetCharacter(hero);
    // An index without a home ends here: the screen is bound, but nothing is stored or replaced.
    if (!HasIndex(kHomes, characterIndex)) return;

    // The warrior's home was a gift for the tutorial; another class gets its own instead.
    const auto heroClass = static_cast<CharacterClasses>(characterIndex);
    const bool changes = heroClass != CharacterClasses::WARRIOR;
    // Only a level of exactly 1 is taken back; a home at 2 or more stays.
    if (changes && FileBasedPrefs::GetInt(kHomes[0]) == 1) FileBasedPrefs::SetInt(kHomes[0], 0);
    // Raises a missing home to 1 and leaves a higher level alone.
    if (FileBasedPrefs::GetInt(kHomes[characterIndex]) < 1) FileBasedPrefs::SetInt(kHomes[characterIndex], 1);
    FileBasedPrefs::SetInt("curChar", characterIndex);
    if (changes) ReplaceHero(*hero, *manager.Inventory, heroClass);
}

}  // namespace gloam
