/*
 * Fills a row of quick slots from a hero's usables and passes a slot's button press on to the
 * input manager. UpdateSlots walks the row: it switches off the slots beyond the pocket count,
 * then gives each remaining one its item, its icon size and tint, and its pad glyphs. UpdateSlot
 * also stores the player and index that Btn_UseSlot later sends, so a press acts for the hero last
 * shown there.
 */
#include "game/player/player_quick_slots.h"

#include "game/actors/character.h"
#include "game/core/file_based_prefs.h"
#include "game/items/so_item_usable.h"
#include "game/player/key_binding.h"
#include "game/player/key_icons.h"
#include "game/player/player_input_manager.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace gloam {

REFLECT(PlayerQuickSlot, Component) {
    FIELDS(img_bg, img_icon, txt_number, txt_count, img_gmpd_useIcon, img_gmpd_arrowLeft, img_gmpd_arrowRight,
           color_empty, color_notEmpty, colorIcon_selected, colorIcon_notSelected, vectorSize_def,
           vectorSize_selectedSlot, vectorSize_notSelectedSlot);
    METHODS(Btn_UseSlot);
}

REFLECT(PlayerQuickSlotsUI, Component) {
    FIELDS(quickSlots);
}

// The player and index are stored before the early return, so an empty slot still reports its own
// place. An emptied slot keeps its old sprite and count text, but the widgets that show them are
// disabled.
void PlayerQuickSlot::UpdateSlot(Shared<SO_ItemUsable> item, int slotIndex, int playerID) {
    playerID_ = playerID;
    index_ = slotIndex;
    const bool filled = static_cast<bool>(item);
    img_bg->color = filled ? color_notEmpty : color_empty;
    img_icon->SetEnabled(filled);
    txt_number->SetEnabled(filled);
    // A single item shows no number: a count of 1 hides the label, 2 shows it. The test of filled
    // comes first because item may be null.
    txt_count->SetEnabled(filled && item->count > 1);
    if (!filled) return;
    img_icon->sprite = item->Icon;
    txt_count->SetText(ToText(item->count));
}

void PlayerQuickSlot::UpdateGamepadUI_IconColor(bool gamepadMod, bool selectedSlot) {
    const Vec2 padSize = selectedSlot ? vectorSize_selectedSlot : vectorSize_notSelectedSlot;
    img_icon->Box()->SetSize(gamepadMod ? padSize : vectorSize_def);
    // Without a pad there is no selection to mark, so the icon gets the selected tint and the
    // default size.
    img_icon->color = !gamepadMod || selectedSlot ? colorIcon_selected : colorIcon_notSelected;
}

void PlayerQuickSlot::UpdateGamepadUI(bool arrowLeft, bool arrowRight, bool ownPad) {
    const std::array<std::pair<Ref<Image>, bool>, 3> glyphs{{{img_gmpd_useIcon, arrowLeft || arrowRight},
                                                             {img_gmpd_arrowLeft, arrowLeft},
                                                             {img_gmpd_arrowRight, arrowRight}}};
    for (const auto& [glyph, shown] : glyphs) {
        // A player with a pad of their own sees its glyphs while the keyboard drives the game.
        const Ref<KeyIconObject> icon = glyph->GetComponent<KeyIconObject>();
        if (icon) icon->autoHide = !ownPad;
        glyph->Owner()->SetActive(shown);
        if (icon && shown) icon->Refresh();
    }
}

void PlayerQuickSlot::Btn_UseSlot() {
    PlayerInputManager::Instance->UseSlotButton(playerID_, index_);
}

void PlayerQuickSlotsUI::UpdateSlots(Ref<Character> character, int curUsableIndex) {
    const int pockets = character ? character->usablesSize : FileBasedPrefs::GetInt("bld_pockets");
    // The second player always has a pad, even beside a keyboard.
    const bool pad = KeyBinding::UsesGamepad() || (character && character->PlayerID() > 0);
    for (int i = 0; i < Count(quickSlots); ++i) {
        const Ref<PlayerQuickSlot> slot = quickSlots[i];
        if (!slot) continue;
        slot->Owner()->SetActive(i < pockets);
        // Without a hero the slots within the pocket count keep what they last showed.
        if (i >= pockets || !character) continue;
        const bool selected = pad && i == curUsableIndex;
        // The list of usables may be shorter than the pocket count; a missing index becomes null,
        // which draws an empty slot.
        slot->UpdateSlot(HasIndex(character->usables, i) ? character->usables[i] : nullptr, i, character->PlayerID());
        slot->UpdateGamepadUI_IconColor(pad, selected);
        // An arrow shows only on a side with a neighbour: with 3 pockets, slot 0 gets the right
        // arrow, slot 1 both and slot 2 the left one.
        const bool last = i == pockets - 1;
        slot->UpdateGamepadUI(selected && i > 0, selected && !last, character->PlayerID() > 0);
    }
}

}  // namespace gloam
