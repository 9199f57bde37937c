// Sorting the bag, once or after every change.
#include "game/actors/character.h"
#include "game/combat/buff.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/items/bag.h"
#include "game/items/inventory_manager.h"
#include "game/items/item_kinds.h"
#include "game/ui/button_with_checkmark.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr const char* kKindKey = "invSortType";
constexpr const char* kReverseKey = "invSortReverse";
constexpr const char* kAutomaticKey = "invSortAutomod";
// Stored while sorting is not automatic. ShowSortContainer takes over only 0 to 3, so with -1
// stored _sortType keeps the kind that was just picked and a single manual sort can still use it.
constexpr int kNoKind = -1;
// The numbers follow the order of the children in sortButtonsContainer: 0 to 3 pick a kind, 4
// turns the direction, 5 switches automatic sorting.
constexpr int kKindCount = 4;
constexpr int kReverseButton = 4;
constexpr int kAutomaticButton = 5;
constexpr int kLast = 10000;

bool IsSet(const char* key) {
    return FileBasedPrefs::GetInt(key) == 1;
}

int Strength(const SO_ItemUsable& usable) {
    return usable.effect ? TruncateToInt(usable.effect->value) : 0;
}

}  // namespace

// Rates the whole entry, not one unit: 3 units at 20 give 60 and outrank a single item at 50. The
// key rises with worth, unlike the other orders, which is why SortInventoryFunction treats the
// price kind differently.
int InventoryManager::OrderOnPrice(const Shared<SO_Item>& item) {
    return item ? item->Price() * bag::UnitsIn(item) : 0;
}

// Passive usables lead with -1, then come the worn kinds from ring to weapon, then trash with
// ArtEffects, with GemEffects and with neither, and the remaining usables at 8. Whatever fits no
// test ends at 9.
int InventoryManager::OrderOnType(const Shared<SO_Item>& item) {
    if (item.As<SO_ItemUsable>()) return bag::IsPassive(item) ? -1 : 8;
    if (item.As<SO_ItemRing>()) return 0;
    if (item.As<SO_ItemHead>()) return 1;
    if (item.As<SO_ItemBody>()) return 2;
    if (item.As<SO_ItemShield>()) return 3;
    if (item.As<SO_ItemWeapon>()) return 4;
    const auto trash = item.As<SO_ItemTrash>();
    return !trash ? 9 : !trash->ArtEffects.empty() ? 5 : !trash->GemEffects.empty() ? 6 : 7;
}

// Each kind has its own thousand, within which the stronger comes first.
int InventoryManager::OrderOnEfficiency(const Shared<SO_Item>& item) {
    // A passive item of strength 30 gets -30 and so stands before the rings; an active one gets
    // 4970, between weapons and trash. An active usable without an effect has no strength to
    // compare and goes last.
    if (const auto usable = item.As<SO_ItemUsable>())
        return usable->passive ? -Strength(*usable) : usable->effect ? 5000 - Strength(*usable) : kLast;
    if (const auto ring = item.As<SO_ItemRing>()) return 10 - static_cast<int>(ring->Quality);
    if (const auto helmet = item.As<SO_ItemHead>()) return 1000 - helmet->Armor;
    if (const auto armor = item.As<SO_ItemBody>()) return 2000 - armor->Armor;
    if (const auto offHand = item.As<SO_ItemShield>())
        return 3000 - TruncateToInt(offHand->Armor) + TruncateToInt(offHand->DamageDefence);
    // Truncation makes averages of 12.3 and 12.9 equal, so the asset name decides between such
    // weapons.
    if (const auto weapon = item.As<SO_ItemWeapon>()) return 4000 - TruncateToInt(weapon->MiddleDamage());
    return item.As<SO_ItemTrash>() ? 6000 - item->Price() / 10 : kLast;
}

int InventoryManager::OrderOnQuality(const Shared<SO_Item>& item) {
    // Quality 4 gives 46 and quality 0 gives 50, so passive items at 51 follow directly after the
    // plainest gear.
    if (const auto gear = item.As<SO_ItemEquip>()) return 50 - static_cast<int>(gear->Quality);
    if (const auto usable = item.As<SO_ItemUsable>())
        return usable->passive ? 51 : usable->effect ? 700 - Strength(*usable) : kLast;
    return item.As<SO_ItemTrash>() ? 5000 - item->Price() / 10 : kLast;
}

// Called after each deal. While a trader's own list is on screen the bag is left as it is, and a
// later call sorts it.
void InventoryManager::UpdateSort() {
    if (IsSet(kAutomaticKey) && !(sell && ShowsTraderList())) SortInventoryFunction();
}

void InventoryManager::SortInventoryFunction() {
    if (!character) return;
    if (!inited_) Init();
    InventoryNormalize();
    // A reference, so the hero's own list is reordered. An index taken before the sort may name
    // another item afterwards.
    Items& bag = character->inventory;
    // Indexed by the value of _sortType, so this order has to match that of SortTypes and of the
    // first four sort buttons.
    constexpr std::array kOrders{OrderOnType, OrderOnPrice, OrderOnEfficiency, OrderOnQuality};
    if (const int kind = static_cast<int>(_sortType); HasIndex(kOrders, kind)) {
        // The asset name breaks ties and keeps equal items side by side. Entries equal in both
        // keep their order, as the sort is stable.
        std::ranges::stable_sort(bag, {},
                                 [&](const auto& item) { return std::pair(kOrders[kind](item), item->AssetName()); });
    }
    // The price key ascends, so price is reversed while the flag is off, putting the dearest
    // first, and left ascending while it is on. The other kinds are reversed only when the flag is
    // on.
    if ((_sortType == SortTypes::Price) != IsSet(kReverseKey)) std::ranges::reverse(bag);
    Redraw();
}

ButtonWithCheckmark& InventoryManager::SortButton(int index) const {
    return *sortButtonsContainer->Child(index)->GetComponent<ButtonWithCheckmark>();
}

void InventoryManager::ToggleSortContainer() {
    ShowSortContainer(!sortButtonsContainer->ActiveSelf());
}

// Switches the parent, so the container's own open or closed state survives while the button is
// hidden.
void InventoryManager::ShowSortButton(bool show) {
    sortButtonsContainer->Parent()->SetActive(show);
}

void InventoryManager::ShowSortContainer(bool show) {
    // Read before the container is hidden, so that a selection inside it can be moved to the first
    // bag slot instead of staying on a hidden button.
    const Ref<SceneObject> selected = Selection::Current();
    const bool heldSelection = selected && selected->IsInside(sortButtonsContainer);
    sortButtonsContainer->SetActive(show);
    if (const int kind = FileBasedPrefs::GetInt(kKindKey, kNoKind); kind >= 0 && kind < kKindCount)
        _sortType = static_cast<SortTypes>(kind);
    if (show) SortStateButtonsUpdate();
    if (!show && heldSelection) Selection::Set(invSizeRect->Owner()->Child(0));
    SortStatePreviewUpdate();
}

// A kind and a direction are only kept while sorting is automatic.
void InventoryManager::SortStateButtonsUpdate() {
    const bool automatic = IsSet(kAutomaticKey);
    // Switching automatic on finds -1 stored, which becomes 0; ShowSortContainer then copies that
    // 0 into _sortType.
    const int kind = automatic ? std::max(FileBasedPrefs::GetInt(kKindKey), 0) : kNoKind;
    FileBasedPrefs::SetInt(kKindKey, kind);
    if (!automatic) FileBasedPrefs::SetInt(kReverseKey, 0);

    for (int index = 0; index < kKindCount; ++index) SortButton(index).Initialize(index == kind);
    const float cyan = IsSet(kReverseKey) ? 1 : 0.8f;
    SortButton(kReverseButton).Initialize(IsSet(kReverseKey));
    SortButton(kReverseButton).SetColor({0, cyan, cyan, 1});
    SortButton(kReverseButton).GetComponent<Button>()->interactable = automatic;
    SortButton(kAutomaticButton).Initialize(automatic);
    SortButton(kAutomaticButton).SetColor(automatic ? Color{1, 0.7f, 0, 1} : Color{0.9f, 0.65f, 0, 1});
}

void InventoryManager::SortStatePreviewUpdate() {
    const bool shown = FileBasedPrefs::GetInt(kKindKey) != kNoKind && IsSet(kAutomaticKey);
    sortTypePreview->Owner()->SetActive(shown);
    if (!shown) return;
    sortTypePreview->color = IsSet(kReverseKey) ? colors::kCyan : colors::kWhite;
    sortTypePreview->GetComponentInChildren<Label>(Inactive::Include)
        ->SetText(text::Substring(Localize("UI/Inventory/Sort/" + EnumName(_sortType)), 0, 1));
}

void InventoryManager::SortContainerSet(int index) {
    const bool kind = index >= 0 && index < kKindCount;
    if (kind) {
        FileBasedPrefs::SetInt(kKindKey, index);
        _sortType = static_cast<SortTypes>(index);
    } else if (index == kReverseButton || index == kAutomaticButton) {
        const char* key = index == kReverseButton ? kReverseKey : kAutomaticKey;
        FileBasedPrefs::SetInt(key, IsSet(key) ? 0 : 1);
    }
    // Has to precede ShowSortContainer, which reads the stored kind but does not refresh the
    // buttons when it closes the container.
    SortStateButtonsUpdate();
    // Picking a kind by hand closes the container. It stays open after the two switches, and while
    // sorting is automatic.
    ShowSortContainer(!kind || IsSet(kAutomaticKey));
    SortInventoryFunction();
}

}  // namespace gloam
