// Which buttons the picked item gets, and what they read.
#include "game/actors/character.h"
#include "game/combat/buff.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/items/bag.h"
#include "game/items/inventory_manager.h"
#include "game/items/inventory_slot.h"
#include "game/items/item_details.h"
#include "game/items/item_kinds.h"
#include "game/items/worn_slots.h"
#include "game/player/key_binding.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

// Sets up the buttons beneath the picked item. DisplayItemDetails first hides them all, then lets
// OfferActions, OfferSale and OfferHandOver work in that order, where a later step may hide or
// relabel what an earlier one showed. Entries of a trader's list leave by DrawBuyScreen instead.
// The buttons themselves keep the outcome: IsOffered reads it back, and the destroying code asks
// it before it acts. butSell serves for selling, buying, choosing for the forge and storing in the
// chest, so its caption tells which one is on offer.
constexpr Color kCaptionColor{1, 0.95f, 0.84f, 1};
constexpr Color kRefusedCaptionColor{1, 0.25f, 0.2f, 1};

// How a quick slot looks under the pad's cursor, while there is no cursor, and beside the cursor. The picture's size
// is told in a slot of kQuickSlotSize, and keeps its share of a slot that a squarer window narrows.
struct QuickSlotLook {
    float frame, icon, iconSize;
};
constexpr float kQuickSlotSize = 96;
constexpr QuickSlotLook kUnderCursor{0.8f, 1, 85};
constexpr QuickSlotLook kWithoutCursor{0.5f, 1, 75};
constexpr QuickSlotLook kBesideCursor{0.5f, 0.6f, 60};

// Leaves `interactable` as it was, which is why IsOffered looks at both flags.
void Hide(std::initializer_list<Ref<Button>> buttons) {
    for (const Ref<Button>& button : buttons) button->Owner()->SetActive(false);
}

// Sets visibility, pressability, text and colour together, so nothing remains of an earlier
// refusal such as the one CantSell draws.
void Offer(Ref<Button> button, const std::string& caption, bool pressable = true) {
    button->Owner()->SetActive(true);
    button->interactable = pressable;
    const Ref<Label> label = button->GetComponentInChildren<Label>(Inactive::Include);
    label->SetText(caption);
    label->color = pressable ? kCaptionColor : kRefusedCaptionColor;
}

// Selling beside selling all puts the prices on a second line; buying keeps its price on the first.
std::string Priced(std::string_view term, int price, bool paired) {
    return Format("{0}{1} ({2} {3})", Localize(term), paired ? "\n" : "", price, Localize("UI/Words/forCoins"));
}

// Items of these classes get no buy or sell button; picked in a trader's list, they fall through
// to the ordinary actions.
bool IsTraded(const SO_Item& item) {
    using enum ItemsClasses;
    return !Contains(std::array{Amulet, _OBLIVION, _OBLIVIONGREAT, _ADD_XP, _ADD_XP_GREAT}, item.itemClass);
}

Color Grey(float level) {
    return {level, level, level, 1};
}

}  // namespace

bool InventoryManager::IsOffered(Ref<Button> button) {
    // Looks at the button's own flag and not at its parents, so the answer does not depend on
    // whether the screen is open.
    return button->Owner()->ActiveSelf() && button->interactable;
}

bool InventoryManager::OffersQuickSlots() const {
    return usSlots->ActiveSelf();
}

void InventoryManager::DisplayItemDetails(Shared<SO_Item> item) {
    // The steps below mostly switch things on, so they must start from nothing; with no item
    // picked this is also the final state.
    Hide({butEquip, butDrop, butUse, butSell, butSellAll, butDestroy, butDestroyAll});
    usSlots->SetActive(false);
    inputTips_pc->SetActive(!item && GameManager::Instance->inputType() == InputTypes::PC);
    // The picture above the details is framed by the quality of equipment alone.
    CreateChildImage(*detImage, item, -1, item.As<SO_ItemEquip>() ? BorderColor(item) : colors::kClear);
    detImage->count->SetText("");
    details->Show(item, character, selectedIndex >= 0);
    if (!item) return;

    // Goods that are for sale end here and get no equip, drop or destroy button, as they are not
    // the hero's yet.
    if (sell && ShowsTraderList() && IsTraded(*item)) return DrawBuyScreen(item);
    OfferActions(item);
    // Has to follow OfferActions, because it takes back the drop button and the quick slots which
    // that may have shown.
    if (sell && selectedIndex >= 0 && IsTraded(*item)) OfferSale(item);
    OfferHandOver(item);
    // Outside the plain inventory state a bag item cannot be dropped by button, while a worn one,
    // with its index below zero, still can.
    if (CurrentState != InventoryStates::def && selectedIndex >= 0) Hide({butDrop});
}

void InventoryManager::OfferActions(const Shared<SO_Item>& item) {
    Offer(butDrop, Localize("UI/Other/QuickDrop"));
    if (const auto usable = item.As<SO_ItemUsable>()) {
        // Usable items return from this branch without equip or destroy buttons; a passive one
        // keeps only the drop button.
        if (usable->passive || CurrentState != InventoryStates::def) return;
        Offer(butUse, Localize("UI/Inventory/ButtonUse"), CanUse(item));
        usSlots->SetActive(usable->canAddInQuickSlots && character->usablesSize > 0);
        return DrawQuickSlots();
    }
    if (selectedIndex < 0) {
        Offer(butEquip, Localize("UI/Inventory/Unequip"));
    } else if ((item.As<SO_ItemEquip>() || bag::IsArtifact(item)) && worn::SuitsClass(*character, item)) {
        // A slot of 0 means that the piece has nowhere to go: the button stays visible but greyed,
        // and Wear stops at the same answer.
        Offer(butEquip, Localize("UI/Inventory/Equip"), worn::SlotFor(*character, item) != 0);
    }
    if (item->unique || CurrentState != InventoryStates::def) return;
    Offer(butDestroy, LocalizeUpper("UI/Inventory/ButtonDestr"));
    // Only the yes or no matters here; `alike` just receives the count that the call insists on
    // writing.
    if (int alike = 0; CanDestroyOrSellALL(item, alike))
        Offer(butDestroyAll, LocalizeUpper("UI/Inventory/ButtonDestrAll"));
}

bool InventoryManager::CanUse(const Shared<SO_Item>& item) const {
    const auto usable = item.As<SO_ItemUsable>();
    // UseItem asks this again, so a right click obeys the same rule as the button.
    return usable && !usable->passive && character->alive && !IsPortalOutOfPlace(item);
}

// A portal opens only on a generated floor that is no boss arena.
bool InventoryManager::IsPortalOutOfPlace(const Shared<SO_Item>& item) {
    const auto usable = item.As<SO_ItemUsable>();
    const GameManager& game = *GameManager::Instance;
    const bool portal = usable && usable->effect && usable->effect->buffType == BuffTypes::OpenPortal;
    return portal && (game.BossArena || game.locationType != LocationTypes::generatedDungeon);
}

void InventoryManager::OfferSale(const Shared<SO_Item>& item) {
    int units = bag::UnitsIn(item);
    if (item.As<SO_ItemUsable>()) {
        usSlots->SetActive(false);
    } else if (!CanDestroyOrSellALL(item, units)) {
        // The failed call has still overwritten `units`, possibly with 0 or with a count for a
        // worn piece, so it is set back to a single sale. When it succeeds, three alike items at
        // 20 coins offer one for 20 and all for 60.
        units = 1;
    }
    // Equipment alone keeps its drop button beside the sale.
    if (!item.As<SO_ItemEquip>()) Hide({butDrop});
    Offer(butSell, Priced("UI/Words/sell", item->PriceSell(), units > 1));
    if (units > 1) Offer(butSellAll, Priced("UI/Words/sellAll", item->PriceSell() * units, true));
}

void InventoryManager::OfferHandOver(const Shared<SO_Item>& item) {
    if (character->charClass == CharacterClasses::BERSERKER && selectedIndex == worn::kOffHand) return;
    // The forge also accepts worn pieces, but no rings; the chest takes only what lies in the bag.
    if (CurrentState == InventoryStates::crafting && !item.As<SO_ItemRing>())
        Offer(butSell, LocalizeUpper("UI/Warning/Choose"));
    if (CurrentState == InventoryStates::chest && selectedIndex >= 0) Offer(butSell, LocalizeUpper("UI/Words/ToChest"));
}

void InventoryManager::CantSell(int /*needLvl*/) {
    Hide({butSellAll});
    butSell->Owner()->SetActive(true);
    // The caption stays as the last Offer wrote it; the next Offer makes the button pressable
    // again if the item allows it.
    butSell->interactable = false;
    butSell->GetComponentInChildren<Label>(Inactive::Include)->color = kRefusedCaptionColor;
}

void InventoryManager::DrawBuyScreen(const Shared<SO_Item>& item) {
    const int price = PurchasePrice(*item);
    const int units = bag::UnitsIn(item);
    const bool fits = bag::RoomFor(*character, item) >= units;
    Offer(butSell, Priced("UI/Words/buy", price, false), fits && price <= Money());
    // Each button is weighed against the money by its own total: with room for the entry, 100
    // coins and five units at 30, one can be bought but all five, at 150, are refused.
    if (units > 1) Offer(butSellAll, Priced("UI/Words/buyAll", price * units, true), fits && price * units <= Money());
}

void InventoryManager::DrawQuickSlots() {
    const bool pad = KeyBinding::Instance && KeyBinding::Instance->isGamepad();
    for (const Ref<SceneObject>& slot : usSlots->Children()) {
        const int index = slot->SiblingIndex();
        slot->SetActive(index < character->usablesSize);
        // `usables` may be shorter than usablesSize, so a slot beyond its end is drawn empty.
        const auto held = HasIndex(character->usables, index) ? character->usables[index] : nullptr;
        // The slot at the cursor stands out whatever the controller; its frame and hints are the pad's.
        const bool onCursor = index == curUsableIndex;
        const bool cursor = pad && onCursor;
        // An index below zero stands for no cursor at all, which SetUsableSlotButton sets when no
        // pad is in use; no slot is dimmed then.
        const QuickSlotLook& look = onCursor ? kUnderCursor : curUsableIndex < 0 ? kWithoutCursor : kBesideCursor;

        slot->GetComponent<Image>()->color = Grey(look.frame);
        const Ref<Image> icon = slot->Find("Icon")->GetComponent<Image>();
        icon->sprite = held ? held->Icon : nullptr;
        icon->color = Grey(look.icon);
        const float share = look.iconSize / kQuickSlotSize;
        // Anchors are shares of the slot, centred on its middle: 75 of 96 is about 0.78, so the
        // picture runs from 0.11 to 0.89.
        icon->Box()->SetAnchors({0.5f - share / 2, 0.5f - share / 2}, {0.5f + share / 2, 0.5f + share / 2});
        slot->Find("Count")->GetComponent<Label>()->SetText(held ? ToText(held->count) : "");
        slot->Find("Cursor")->SetActive(cursor);
        // The hints stop at the ends: with three slots the first has only the next hint, the last
        // only the previous one.
        slot->Find("Cursor/Previous")->SetActive(index > 0);
        slot->Find("Cursor/Next")->SetActive(index < character->usablesSize - 1);
    }
}

}  // namespace gloam
